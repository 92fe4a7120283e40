#!/usr/bin/env bash
# The dice roller in real terminals on virtual X displays: as a sixel image
# in xterm set up as a VT340, as a kitty image in kitty, each of its pixels
# where the window mode puts it (checked from a screenshot); in half blocks
# in the default xterm, st and tmux, with no image data printed as text; and
# gone again once the menu is back.
# Each terminal runs at the same time as the others, on a display of its own.
# A terminal that is not installed, or cannot start here, is skipped, and
# says so.
set -euo pipefail

ORVEX_BINARY=$(realpath "${1:?usage: test_terminal_pixels.sh path/to/orvexvga}")
E2E_DIR=$(cd "$(dirname "$0")" && pwd)
WORK_DIR=$(mktemp -d)
TMUX_SOCKET="orvex-pixels-$$"
CASE_PIDS=()

cleanup() {
    for pid in "${CASE_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    # The tmux server outlives the xterm that showed it.
    tmux -L "$TMUX_SOCKET" kill-server 2>/dev/null || true
    rm -rf "$WORK_DIR"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in Xvfb xdotool xwd python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done

# The sound library may keep a few blocks to the end; not the program's leak.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The program as a terminal runs it: COLORTERM unset, so that the terminal is asked.
cat >"$WORK_DIR/run.sh" <<SCRIPT
#!/bin/sh
cd "$WORK_DIR" && exec env -u COLORTERM "$ORVEX_BINARY" --mute --printer "$WORK_DIR/sheet.txt"
SCRIPT
chmod +x "$WORK_DIR/run.sh"
# tmux holds an Esc for a moment to see whether a key follows; not here.
printf 'set -g default-terminal tmux-256color\nset -g status off\nset -g escape-time 10\n' >"$WORK_DIR/tmux.conf"

# What one case runs in its own subshell: a display, one terminal on it.
DISPLAY_PID=""
TERMINAL_PID=""
WINDOW=""
NAME=""

end_case() {
    if [[ -n $TERMINAL_PID ]]; then
        kill "$TERMINAL_PID" 2>/dev/null || true
        wait "$TERMINAL_PID" 2>/dev/null || true
    fi
    [[ -n $DISPLAY_PID ]] && kill "$DISPLAY_PID" 2>/dev/null || true
}

# open_display: a display of its own; Xvfb picks a free number and writes it to fd 3.
open_display() {
    exec 3>"$WORK_DIR/$NAME.display"
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
    DISPLAY_PID=$!
    for _ in $(seq 100); do
        [[ -s $WORK_DIR/$NAME.display ]] && break
        sleep 0.1
    done
    [[ -s $WORK_DIR/$NAME.display ]] || fail "$NAME: Xvfb did not start"
    DISPLAY=":$(head -n1 "$WORK_DIR/$NAME.display")"
    export DISPLAY
}

# start COMMAND...: starts the case's terminal in a window titled NAME; fails
# when a window comes up and the dice roller never shows in it.
start() {
    "$@" >"$WORK_DIR/$NAME.log" 2>&1 &
    TERMINAL_PID=$!
    # Once it is mapped: focusing a window not yet viewable fails, and the keys go nowhere.
    WINDOW=$(timeout 30 xdotool search --sync --onlyvisible --name "^$NAME\$" 2>/dev/null | head -n1) || WINDOW=""
    if [[ -z $WINDOW ]]; then
        echo "SKIP: $NAME did not open a window here: $(tail -n 3 "$WORK_DIR/$NAME.log")"
        return 1
    fi
    focus
    return 0
}

# focus: the keys typed go to the case's window. There is no window manager:
# a window that is not yet mapped refuses the focus and nothing gives it
# later, so it is asked again until the display says the window has it; the
# pointer goes into the window too, where the focus follows the pointer.
focus() {
    local tries=0
    xdotool mousemove --window "$WINDOW" 20 20 2>/dev/null || true
    until [[ $(xdotool getwindowfocus 2>/dev/null) == "$WINDOW" ]]; do
        ((tries++ < 50)) || return 0
        xdotool windowfocus "$WINDOW" 2>/dev/null || true
        sleep 0.1
    done
}

screenshot() { xwd -id "$WINDOW" -silent >"$WORK_DIR/$NAME.xwd"; }

# expect CHECK MODE...: waits up to 30 s for the screenshot to pass terminal_image_pixels.py MODE...
expect() {
    local check=$1 tries=0
    shift
    until screenshot && python3 "$E2E_DIR/terminal_image_pixels.py" "$@" <"$WORK_DIR/$NAME.xwd" \
        >"$WORK_DIR/$NAME.check"; do
        ((tries++ < 120)) || fail "$check: $(cat "$WORK_DIR/$NAME.check")"
        sleep 0.25
    done
    echo "PASS: $check"
}

# to_dice_roller: once the title is drawn, Esc until the menu shows, then 5
# and Enter. The terminal's answers are taken whenever they come; an Esc too
# close to the 5 would read as Alt+5.
to_dice_roller() {
    local tries=0
    expect "$NAME-title" drawn >/dev/null
    until focus && xdotool key Escape && sleep 1 && screenshot &&
        python3 "$E2E_DIR/terminal_image_pixels.py" gone <"$WORK_DIR/$NAME.xwd" >"$WORK_DIR/$NAME.check"; do
        ((tries++ < 20)) || fail "$NAME: no menu after Esc: $(cat "$WORK_DIR/$NAME.check")"
    done
    xdotool type 5
    xdotool key Return
}

# to_menu: rolls no die and leaves the dice roller.
to_menu() {
    xdotool type 0
    xdotool key Return
    sleep 0.5
    xdotool type e
    xdotool key Return
}

# run_case NAME FUNCTION: FUNCTION in a subshell of its own, in the background.
run_case() {
    (
        NAME=$1
        trap end_case EXIT
        open_display
        "$2"
    ) >"$WORK_DIR/$1.out" 2>&1 &
    CASE_PIDS+=($!)
    CASE_NAMES+=("$1")
}
CASE_NAMES=()

xterm_vt340() {
    start xterm -ti vt340 -b 0 -fa Monospace -fs 12 -geometry 80x26 -title "$NAME" -e "$WORK_DIR/run.sh" || return 0
    to_dice_roller
    # Sixel colours are percentages: within 2 of 255 on each channel.
    expect "$NAME" image 2 1 sixel
    to_menu
    expect "$NAME-back-at-the-menu" gone
}

xterm_default() {
    start xterm -b 0 -fa Monospace -fs 12 -geometry 80x26 -title "$NAME" -e "$WORK_DIR/run.sh" || return 0
    to_dice_roller
    expect "$NAME" cells
}

# tmux inside a terminal that shows sixel: half blocks all the same.
tmux_in_xterm() {
    start xterm -ti vt340 -b 0 -fa Monospace -fs 12 -geometry 80x26 -title "$NAME" \
        -e tmux -L "$TMUX_SOCKET" -f "$WORK_DIR/tmux.conf" new-session "$WORK_DIR/run.sh" || return 0
    to_dice_roller
    expect "$NAME" cells
}

kitty_images() {
    LIBGL_ALWAYS_SOFTWARE=1 start kitty --config NONE -o window_padding_width=0 -o remember_window_size=no \
        -o initial_window_width=80c -o initial_window_height=26c -o font_size=12 -T "$NAME" "$WORK_DIR/run.sh" ||
        return 0
    to_dice_roller
    expect "$NAME" image 0 0
    to_menu
    expect "$NAME-back-at-the-menu" gone
}

st_cells() {
    start st -g 80x26 -t "$NAME" -e "$WORK_DIR/run.sh" || return 0
    to_dice_roller
    expect "$NAME" cells
}

if command -v xterm >/dev/null; then
    run_case xterm-vt340 xterm_vt340
    run_case xterm-default xterm_default
    if command -v tmux >/dev/null; then
        run_case tmux-in-xterm tmux_in_xterm
    fi
else
    echo "SKIP: xterm is not installed"
fi
if command -v kitty >/dev/null; then
    run_case kitty kitty_images
else
    echo "SKIP: kitty is not installed"
fi
if command -v st >/dev/null; then
    run_case st st_cells
else
    echo "SKIP: st is not installed"
fi

failed=0
for index in "${!CASE_PIDS[@]}"; do
    status=0
    wait "${CASE_PIDS[$index]}" || status=$?
    cat "$WORK_DIR/${CASE_NAMES[$index]}.out"
    ((status == 0)) || failed=1
done
CASE_PIDS=()
((failed == 0)) || fail "test_terminal_pixels.sh"
echo "PASS: test_terminal_pixels.sh"
