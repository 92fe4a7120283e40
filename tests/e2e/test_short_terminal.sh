#!/usr/bin/env bash
# A terminal one row short (80x24, as xterm and most terminals start) shows
# the screen without its 25th row, or without its first while the cursor is
# on row 25 (the title's wait for Esc), and says so for a few seconds once.
# Inside tmux it is not asked to resize. Keys and Ctrl+C work throughout.
source "$(dirname "$0")/lib.sh"

start_program 80 24
wait_for "The terminal has 24 rows: row 25 is not shown"
wait_for "P R E S S   E S C A P E" 15
# The title waits with the cursor on row 25: rows 2 to 25 are shown.
[[ $(row 11) == *"P R E S S   E S C A P E"* ]] || fail "the title is not one row up: [$(row 11)]"
[[ $(row 6) == *"O r v e x   C h a r a c t e r"* ]] || fail "the title's name is not one row up: [$(row 6)]"

press Escape
wait_for "[7]   Exit" 15
expect_row 1 "                        Orvex Character Manager v2.0"
expect_row 21 "                                  -Status-"
# Gone after a few seconds, for good.
for _ in $(seq 100); do
    capture | grep -qF "24 rows" || break
    sleep 0.1
done
capture | grep -qF "24 rows" && fail "the notice stays"
expect_colours 24 1 "fg=* bg=#0000aa"
capture | grep -qF "at least 80 columns" && fail "the request for a larger terminal is shown"

answer 3
wait_for "File to load"
press C-c
status=$(wait_exit)
[[ $status == 0 ]] || fail "exit status $status after Ctrl+C"
pass
