# shellcheck shell=bash
# Shared helpers for the end-to-end tests: each test runs the real program in
# a tmux pane on a server of its own, types into it and reads the pane.
# Usage in a test:  source "$(dirname "$0")/lib.sh"; start_program 80 25 [options...]

set -euo pipefail

ORVEX_BINARY=$(realpath "${1:?usage: test_script.sh path/to/orvexvga}")
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
TMUX_SOCKET="orvex-e2e-$$-$RANDOM"
SESSION=orvex
WORK_DIR=$(mktemp -d)
# In a sanitizer build: leaks that are the sound library's own are not the program's.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$E2E_DIR/lsan.supp:print_suppressions=0"

tmux_() { tmux -L "$TMUX_SOCKET" "$@"; }

cleanup() {
    tmux_ kill-server 2>/dev/null || true
    rm -rf "$WORK_DIR"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- pane ---" >&2
    capture >&2 || true
    exit 1
}

# start_program COLUMNS ROWS [program options...]: runs the program in WORK_DIR.
# PROGRAM_ENV: NAME=VALUE words the program is started with.
PROGRAM_ENV=()
start_program() {
    local columns=$1 rows=$2
    shift 2
    local command
    command=$(printf '%q ' env "${PROGRAM_ENV[@]}" "$ORVEX_BINARY" "$@")
    # The pane stays after the program ends, so its last picture and exit status can be read; the
    # alternate screen is off for that, since the program's own screen goes when it ends.
    write_tmux_conf off
    tmux_ -f "$WORK_DIR/.tmux.conf" new-session -d -s "$SESSION" -x "$columns" -y "$rows" \
        -e COLORTERM=truecolor -c "$WORK_DIR" "$command; echo \$? >$(printf '%q' "$WORK_DIR/.exit_status")"
}

# write_tmux_conf on|off: the alternate screen as a terminal has it, or turned off.
write_tmux_conf() {
    printf 'set -g remain-on-exit on\nset -g default-terminal tmux-256color\nset -g alternate-screen %s\n' \
        "$1" >"$WORK_DIR/.tmux.conf"
}

# start_shell COLUMNS ROWS: a plain shell in WORK_DIR, with the alternate screen as terminals have it;
# the program is started in it with run_in_shell.
start_shell() {
    write_tmux_conf on
    tmux_ -f "$WORK_DIR/.tmux.conf" new-session -d -s "$SESSION" -x "$1" -y "$2" -e COLORTERM=truecolor \
        -c "$WORK_DIR" "bash --norc --noprofile"
}

# run_in_shell [program options...]: types the command that starts the program.
run_in_shell() { answer "$(printf '%q ' "$ORVEX_BINARY" "$@")"; }

capture() { tmux_ capture-pane -p -t "$SESSION"; }
# -N: trailing blanks kept, so that erased cells in a colour are not cut off.
capture_with_colours() { tmux_ capture-pane -p -e -N -t "$SESSION"; }

# type_text TEXT: types the characters literally; press KEY: a tmux key name (Enter, Escape, C-c, BSpace).
type_text() { tmux_ send-keys -t "$SESSION" -l -- "$1"; }
press() { tmux_ send-keys -t "$SESSION" "$@"; }
answer() { type_text "$1"; press Enter; }

# wait_for TEXT [SECONDS]: waits until the pane shows TEXT.
wait_for() {
    local text=$1 limit=${2:-10} waited=0
    while ! capture | grep -qF -- "$text"; do
        sleep 0.1
        waited=$((waited + 1))
        if ((waited > limit * 10)); then
            fail "timed out waiting for: $text"
        fi
    done
}

# row N: the pane's row N (1-based), trailing blanks kept as tmux gives them.
row() { capture | sed -n "${1}p"; }

# expect_row N TEXT: row N starts with TEXT.
expect_row() {
    local actual
    actual=$(row "$1")
    [[ $actual == "$2"* ]] || fail "row $1 is [$actual], expected it to start with [$2]"
}

# cell_colours ROW COLUMN: "fg=#rrggbb bg=#rrggbb" of one cell, from the pane's colours.
cell_colours() { capture_with_colours | python3 "$E2E_DIR/pane_colours.py" "$1" "$2"; }

# pane_styles: every background colour and every attribute the pane shows, one a line.
pane_styles() { capture_with_colours | python3 "$E2E_DIR/pane_styles.py"; }

# cell_glyph ROW COLUMN: the character of one cell.
cell_glyph() { capture_with_colours | python3 "$E2E_DIR/pane_colours.py" "$1" "$2" glyph; }

expect_colours() {
    local actual expected=$3 glyph fg bg
    actual=$(cell_colours "$1" "$2")
    glyph=$(cell_glyph "$1" "$2")
    # A blank shows its background only (but in reverse video), and terminals
    # give the cells they erase a foreground of their own (tmux its default).
    if [[ $actual != *reverse* && $glyph == " " ]]; then
        actual=${actual#fg=* }
        expected=${expected#fg=* }
    fi
    # A lower half block in A over B looks as the upper half block in B over A.
    if [[ $actual != *reverse* && $glyph == "▄" && $actual =~ ^fg=([^ ]*)\ bg=([^ ]*)(.*)$ ]]; then
        fg=${BASH_REMATCH[1]} bg=${BASH_REMATCH[2]}
        actual="fg=$bg bg=$fg${BASH_REMATCH[3]}"
    fi
    # shellcheck disable=SC2053 # the expected colours may be a glob pattern
    [[ $actual == $expected ]] || fail "cell $1,$2 has colours [$actual], expected [$expected]"
}

# wait_exit [SECONDS]: waits for the program to end and prints its exit status.
wait_exit() {
    local limit=${1:-10} waited=0
    # tmux does not always learn the exit status of a pane's program, so the
    # pane's shell writes it down.
    while [[ ! -s $WORK_DIR/.exit_status || $(tmux_ display-message -p -t "$SESSION" '#{pane_dead}') != 1 ]]; do
        sleep 0.1
        waited=$((waited + 1))
        if ((waited > limit * 10)); then
            fail "the program did not end"
        fi
    done
    cat "$WORK_DIR/.exit_status"
}

pass() { echo "PASS: $(basename "$0")"; }

# reach_menu: waits for the title to stand complete (a key typed before the
# program has set up its terminal may be discarded), presses Esc and waits
# for the main menu's question.
reach_menu() {
    wait_for "P R E S S   E S C A P E" 15
    press Escape
    wait_for "[7]   Exit" 15
}

# leave_from_menu: exits through the menu's Exit with Yes, checks the program
# ended with 0, and ends the tmux server so that the next run starts afresh.
leave_from_menu() {
    answer 7
    wait_for "Exit: [Y]/n:?"
    answer y
    [[ $(wait_exit 10) == 0 ]] || fail "the program did not end with 0"
    tmux_ kill-server
    rm -f "$WORK_DIR/.exit_status"
}

# After the program ended, tmux's "Pane is dead" line scrolls the pane by one;
# final_row N gives row N of the program's last picture, history included.
final_row() {
    local rows
    rows=$(tmux_ display-message -p -t "$SESSION" '#{pane_height}')
    tmux_ capture-pane -p -S - -t "$SESSION" | awk '/^Pane is dead/ { exit } { print }' |
        tail -n "$rows" | sed -n "${1}p"
}

expect_final_row() {
    local actual
    actual=$(final_row "$1")
    [[ $actual == "$2"* ]] || fail "final row $1 is [$actual], expected it to start with [$2]"
}

# wait_row N TEXT [SECONDS]: waits until row N, trailing blanks cut, is exactly TEXT.
wait_row() {
    local number=$1 text=$2 limit=${3:-10} waited=0
    while [[ $(row "$number" | sed 's/ *$//') != "$text" ]]; do
        sleep 0.1
        waited=$((waited + 1))
        if ((waited > limit * 10)); then
            fail "timed out waiting for row $number to be [$text]"
        fi
    done
}
