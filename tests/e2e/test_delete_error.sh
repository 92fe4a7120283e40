#!/usr/bin/env bash
# Deleting a name that matches nothing: the fatal-error band over the kept
# rows of the dialog, then Return brings back the fully redrawn menu.
source "$(dirname "$0")/lib.sh"

touch "$WORK_DIR/keep.chr"
start_program 80 25
reach_menu

answer "4"
wait_for "File to delete:?"
expect_row 3 " ->   File Manager : Delete"
answer "nothing"
wait_for "Are you SURE"
expect_row 6 "    Are you SURE you want to delete nothing?"
expect_colours 5 1 "fg=#ffff55 bg=#00aaaa"
expect_colours 6 1 "fg=#ffff55 bg=#aa00aa"
answer "Y"
wait_for "Press Return to restart program."

# Rows 1 to 9 keep what they showed.
expect_row 1 "                        Orvex Character Manager v2.0"
expect_row 3 " ->   File Manager : Delete"
expect_row 5 "   File to delete:? nothing"
expect_row 7 " Y/N? Y"
expect_colours 9 1 "fg=* bg=#0000aa"
expect_row 21 "                                  -Status-"
# The band, rows 10 to 20.
expect_row 10 "                              Fatal System Error"
expect_row 11 "                             An error has occured."
expect_row 15 "                             Program Will Restart."
expect_row 16 "                         Press Return to restart program. ?"
for row in 10 13 16 17 20; do
    expect_colours "$row" 1 "fg=#ffffff bg=#aa00aa"
    expect_colours "$row" 80 "fg=#ffffff bg=#aa00aa"
done
[[ -e $WORK_DIR/keep.chr ]] || fail "a file that did not match was deleted"

press Enter
wait_for "[7]   Exit"
expect_row 3 " ->   File Management"
[[ $(row 3) != *"Delete"* ]] || fail "row 3 still shows the dialog header after a full reset"
expect_row 12 "[7]   Exit"
for row in 14 16 20; do
    expect_colours "$row" 1 "fg=* bg=#0000aa"
done
[[ $(row 16) != *"Press Return"* ]] || fail "the band is still on the screen"

answer "0"
status=$(wait_exit)
[[ $status == 0 ]] || fail "exit status $status"
pass
