#!/usr/bin/env bash
# The program runs on the terminal's alternate screen: the shell's screen is
# back while it is stopped with Ctrl+Z and after it ends.
source "$(dirname "$0")/lib.sh"

start_shell 80 25
answer "echo shell before"
wait_for "shell before"
run_in_shell
reach_menu
capture | grep -qF "shell before" && fail "the shell's screen shows through the program's"

press C-z
wait_for "Stopped"
capture | grep -qF "shell before" || fail "the shell's screen is not back after Ctrl+Z"
capture | grep -qF "[7]   Exit" && fail "the program's screen stays while it is stopped"

answer fg
wait_for "[7]   Exit"
capture | grep -qF "shell before" && fail "the shell's screen shows after fg"

answer 7
wait_for "Exit: [Y]/n"
answer y
wait_for "shell before"
capture | grep -qF "Orvex Character Manager" && fail "the program's picture stays after it ended"
answer 'echo "status $?"'
wait_for "status 0"
pass
