#!/usr/bin/env bash
# A terminal that grows from 24 rows to 25 at the menu keeps its rows (tmux
# does, as most terminals do): the program asks where the cursor went and
# then draws the 25th row only, not the whole picture again; what shows is
# what a whole repaint shows.
source "$(dirname "$0")/lib.sh"

start_program 80 24
reach_menu
# The notice of the missing row goes after a few seconds; then nothing more is drawn.
for _ in $(seq 100); do
    capture | grep -qF "24 rows" || break
    sleep 0.1
done
sleep 0.3

tmux_ pipe-pane -o -t "$SESSION" "cat >$(printf '%q' "$WORK_DIR/resize.out")"
tmux_ resize-window -t "$SESSION" -x 80 -y 25
wait_row 1 "                        Orvex Character Manager v2.0"
sleep 1
tmux_ pipe-pane -t "$SESSION"
grep -qF $'\e[6n' "$WORK_DIR/resize.out" || fail "the terminal was not asked where its cursor is"
bytes=$(stat -c %s "$WORK_DIR/resize.out")
((bytes < 200)) || fail "$bytes bytes drawn for one new row"
looks() { capture_with_colours | python3 "$E2E_DIR/pane_looks.py"; }
after_resize=$(looks)

# A stop from outside and a continue paint everything again.
program=$(pgrep -P "$(tmux_ display-message -p -t "$SESSION" '#{pane_pid}')" | head -n1)
[[ -n $program ]] || fail "the program's process is not found"
kill -CONT "$program"
sleep 1
repainted=$(looks)
if [[ $repainted != "$after_resize" ]]; then
    diff <(echo "$after_resize") <(echo "$repainted") >&2 || true
    fail "the picture after the resize is not the repainted one"
fi

answer 7
wait_for "Exit: [Y]/n"
answer y
status=$(wait_exit)
[[ $status == 0 ]] || fail "exit status $status"
pass
