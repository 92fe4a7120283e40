#!/usr/bin/env bash
# A terminal smaller than 80x24 shows a request for a larger one instead of
# the screen; what is typed meanwhile is kept, and the screen comes back as
# soon as the terminal is large enough.
source "$(dirname "$0")/lib.sh"

start_program 80 25
reach_menu

tmux_ resize-window -t "$SESSION" -x 70 -y 20
wait_for "at least 80 columns by 24 rows"
capture | grep -qF "Orvex Character Manager" && fail "the screen is still shown in a small terminal"

answer 7
tmux_ resize-window -t "$SESSION" -x 80 -y 25
wait_row 1 "                        Orvex Character Manager v2.0"
wait_for "Exit: [Y]/n"

# Larger than needed: centred again, the terminal's own background around it.
tmux_ resize-window -t "$SESSION" -x 90 -y 27
wait_row 2 "                             Orvex Character Manager v2.0"
expect_colours 1 1 "fg=default bg=default"

answer y
status=$(wait_exit)
[[ $status == 0 ]] || fail "exit status $status"
pass
