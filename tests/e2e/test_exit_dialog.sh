#!/usr/bin/env bash
# The exit dialog: "n" goes back to the fully redrawn menu, "y" ends the
# program with exit code 0 and a blank brown band over rows 10 to 20.
source "$(dirname "$0")/lib.sh"

start_program 80 25
reach_menu

answer "7"
wait_for "Exit: [Y]/n:?"
expect_row 9 "[4]   Delete File"
expect_row 10 "                                Exit Program"
expect_row 11 "                     If you exit now, all data will be lost."
expect_row 12 "                                 Exit: [Y]/n:?"
expect_colours 10 1 "fg=#ffffff bg=#aa5500"
expect_colours 20 80 "fg=#ffffff bg=#aa5500"
expect_colours 9 1 "fg=#ffff55 bg=#0000aa"

answer "n"
wait_for "[7]   Exit"
expect_row 12 "[7]   Exit"
expect_row 13 "?"
[[ $(row 10) != *"Exit Program"* ]] || fail "the dialog is still on the screen after n"
expect_colours 15 1 "fg=* bg=#0000aa"

answer "7"
wait_for "Exit: [Y]/n:?"
answer "y"
status=$(wait_exit)
[[ $status == 0 ]] || fail "exit status $status after y"
expect_final_row 1 "                        Orvex Character Manager v2.0"
expect_final_row 9 "[4]   Delete File"
for row in 10 11 12 20; do
    [[ -z $(final_row "$row" | tr -d ' ') ]] || fail "final row $row is not blank: [$(final_row "$row")]"
done
expect_final_row 21 "                                  -Status-"
# Rows inside the band, so that the pane's closing line cannot move them out of it.
for row in 11 15 19; do
    expect_colours "$row" 1 "fg=#ffffff bg=#aa5500"
    expect_colours "$row" 80 "fg=#ffffff bg=#aa5500"
done
pass
