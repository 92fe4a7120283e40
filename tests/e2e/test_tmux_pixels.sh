#!/usr/bin/env bash
# Pixels inside tmux: the program in a pane of one tmux server, whose client
# runs in a pane of another. With --graphics kitty the inner pane holds kitty's
# placeholder cells and the image reaches the outer client through the
# passthrough, which the program turns on for its own pane and puts back at
# the end. Left to choose, it says in one line why there are no pixels.
source "$(dirname "$0")/lib.sh"

OUTER_SOCKET="$TMUX_SOCKET-outer"
outer_() { tmux -L "$OUTER_SOCKET" "$@"; }
trap 'outer_ kill-server 2>/dev/null || true; cleanup' EXIT

placeholder=$'\xf4\x8e\xbb\xae' # U+10EEEE

# start_nested OPTIONS...: the inner session attached from the outer pane, then the program in it.
start_nested() {
    printf 'set -g status off\nset -g remain-on-exit on\nset -g default-terminal tmux-256color\n' \
        >"$WORK_DIR/.tmux.conf"
    tmux_ -f "$WORK_DIR/.tmux.conf" new-session -d -s "$SESSION" -x 80 -y 25 "sleep 600"
    outer_ -f "$WORK_DIR/.tmux.conf" new-session -d -s outer -x 80 -y 25 \
        "env -u TMUX tmux -L $TMUX_SOCKET attach -t $SESSION"
    : >"$WORK_DIR/outer.raw"
    outer_ pipe-pane -o -t outer "cat >> $WORK_DIR/outer.raw"
    local waited=0
    until [[ $(tmux_ list-clients -t "$SESSION" | wc -l) -ge 1 ]]; do
        sleep 0.1
        waited=$((waited + 1))
        ((waited < 100)) || fail "the inner client did not attach"
    done
    tmux_ respawn-pane -k -t "$SESSION" "$(printf '%q ' "$ORVEX_BINARY" --mute "$@")"
}

passthrough() { tmux_ show-options -p -v -t "$SESSION" allow-passthrough; }

# raw_holds TEXT: what the inner client sent to its terminal holds TEXT.
raw_holds() { grep -qaF -- "$1" "$WORK_DIR/outer.raw"; }

# wait_dead: the program has ended.
wait_dead() {
    local waited=0
    until [[ $(tmux_ display-message -p -t "$SESSION" '#{pane_dead}') == 1 ]]; do
        sleep 0.1
        waited=$((waited + 1))
        ((waited < 100)) || fail "the program did not end"
    done
}

wait_raw() {
    local waited=0
    until raw_holds "$1"; do
        sleep 0.1
        waited=$((waited + 1))
        ((waited < 150)) || fail "the passthrough never carried [$(printf '%q' "$1")]"
    done
}

start_nested --graphics kitty
wait_for "$placeholder" 15
[[ $(passthrough) == on ]] || fail "allow-passthrough is [$(passthrough)] in the program's pane, expected on"
[[ -z $(outer_ show-options -p -v -t outer allow-passthrough) ]] || fail "the outer pane's passthrough was touched"
# Every cell of the screen a placeholder: 80 on each of the 25 rows.
cells=$(capture | python3 -c 'import sys; t = sys.stdin.read(); print(t.count("\U0010EEEE"))')
[[ $cells == 2000 ]] || fail "the pane holds $cells placeholder cells, expected 2000"
wait_raw $'\e_Ga=T,U=1,f=100,q=2,i=42,c=80,r=25,m='
raw_holds "$placeholder" || fail "the placeholders did not reach the outer terminal"
raw_holds $'\e[38;5;42m' || fail "the placeholders are not in the image's colour"

press Escape
wait_for "[7]   Exit" 15
wait_raw $'\e_Ga=d,d=I,i=42,q=2\e\\'
[[ $(capture | grep -cF "$placeholder") == 0 ]] || fail "placeholders left on the text screen"
press C-c
wait_dead
[[ -z $(passthrough) ]] || fail "allow-passthrough is [$(passthrough)] after the end, expected it unset again"

# Left to choose, with a terminal outside that shows no images: one line says why.
tmux_ kill-server
outer_ kill-server
start_nested
wait_for "tmux: tmux-256color shows no images inside tmux" 10
[[ -z $(passthrough) ]] || fail "allow-passthrough turned on for nothing"
capture | grep -qF "$placeholder" && fail "placeholders without --graphics kitty"
press C-c
wait_dead
pass
