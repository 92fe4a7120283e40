#!/usr/bin/env bash
# The main menu in an 80x25 terminal: exact rows and colours, a refused
# answer, a redraw, and the end of the program.
source "$(dirname "$0")/lib.sh"

start_program 80 25
reach_menu

expect_row 1 "                        Orvex Character Manager v2.0"
expect_row 3 " ->   File Management"
expect_row 5 "Select:"
expect_row 6 "[1]   New File"
expect_row 11 "[6]   Print Character Information"
expect_final_row 12 "[7]   Exit"
expect_final_row 1 "                        Orvex Character Manager v2.0"
expect_row 13 "?"
expect_row 21 "                                  -Status-"

expect_colours 1 1 "fg=#ffff55 bg=#00aa00"
expect_colours 3 2 "fg=#ffffff bg=#aa0000"
expect_colours 5 1 "fg=#ffff55 bg=#0000aa"
expect_colours 21 35 "fg=#ffffff bg=#000000"

answer "abc"
wait_row 15 "Redo from start"
wait_row 16 "?"

# 8 redraws the whole menu: the refused answer's rows are gone.
answer "8"
wait_row 15 ""
wait_row 13 "?"
expect_row 12 "[7]   Exit"

answer "0"
status=$(wait_exit)
[[ $status == 0 ]] || fail "exit status $status after 0"
expect_final_row 12 "[7]   Exit"
expect_final_row 1 "                        Orvex Character Manager v2.0"
pass
