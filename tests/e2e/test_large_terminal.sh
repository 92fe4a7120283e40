#!/usr/bin/env bash
# A terminal larger than 80x25 shows the screen centred; Ctrl+C at the menu
# writes *Break* and ends the program with exit status 0.
source "$(dirname "$0")/lib.sh"

start_program 100 31
reach_menu

# Centred: 10 columns and 3 rows of border around the 80x25 screen.
[[ $(row 4) == "           "*"Orvex Character Manager v2.0"* ]] || fail "title bar not centred: [$(row 4)]"
[[ $(row 8) == "          Select:"* ]] || fail "menu not centred: [$(row 8)]"
expect_colours 4 11 "fg=#ffff55 bg=#00aa00"
# The margin around the screen keeps the terminal's own background.
expect_colours 4 5 "fg=default bg=default"
expect_colours 1 1 "fg=default bg=default"

press C-c
status=$(wait_exit)
[[ $status == 0 ]] || fail "exit status $status after Ctrl+C"
capture | grep -qF "*Break*" || fail "no *Break* on the screen"
pass
