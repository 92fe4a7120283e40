#!/usr/bin/env bash
# The dice roller in an 80x25 terminal: the 640x350 screen's text at its rows
# and columns, two dice rolled, the previous roll on the next pass, and the
# way back to the menu.
source "$(dirname "$0")/lib.sh"

# columns ROW FIRST LAST: the characters of the pane's row ROW from column FIRST to LAST (from 1).
columns() {
    capture | python3 -c 'import sys; rows = sys.stdin.read().split("\n"); row = rows[int(sys.argv[1]) - 1]
print(row.ljust(80)[int(sys.argv[2]) - 1:int(sys.argv[3])])' "$@"
}

expect_columns() {
    local actual
    actual=$(columns "$1" "$2" "$3")
    # shellcheck disable=SC2053 # the expected text may be a glob pattern
    [[ $actual == $4 ]] || fail "row $1, columns $2-$3 are [$actual], expected [$4]"
}

start_program 80 25
reach_menu
answer "5"
wait_for "Number of dice to roll(1-6)?"
expect_columns 1 28 50 "ZEL 2.0 Dice Roller 1.5"
expect_row 3 "Result of Previous Roll:"
expect_row 6 "Result of Current Roll:"
expect_columns 8 26 69 "   1      2       3      4       5      6   "
expect_columns 10 28 29 "? "

answer "2"
wait_for "Sides in die #1?"
expect_columns 12 1 17 "Sides in die #1? "
answer "6"
wait_for "Sides in die #2?"
expect_columns 13 16 17 "? "
# One side always throws 1.
answer "1"
wait_for "[R]oll again, or [E]xit"
expect_columns 6 28 30 " [1-6] "
expect_columns 6 35 37 " 1 "
expect_columns 22 1 2 "? "

# Colours: the red strip, the cyan ground, the throws in light blue on black, the labels.
# The red strip; the first column's cells show the unpainted leftmost pixel column in black.
expect_colours 1 2 "fg=#aa0000 bg=#aa0000"
expect_colours 1 1 "fg=#000000 bg=#000000"
# A die box's red outline: the top edge in the lower half of row 4, the sides down rows 5 and 6.
expect_colours 4 27 "fg=#00aaaa bg=#aa0000"
expect_colours 5 26 "fg=#aa0000 bg=#aa0000"
expect_colours 1 28 "fg=#ffff55 bg=#000000"
expect_colours 4 10 "*bg=#00aaaa"
expect_colours 6 36 "fg=#5555ff bg=#000000"
expect_colours 3 1 "fg=#55ffff bg=#000000"
expect_colours 10 1 "fg=#55ff55 bg=#000000"
expect_colours 21 1 "fg=#aa00aa bg=#000000"
first=$(columns 6 29 29)

answer "r"
# The first pass's question still shows "? 2" until the second pass has drawn its screen.
wait_row 10 "Number of dice to roll(1-6)?"
# The second pass shows the first one's throws as the previous roll, and zeros for the dice not rolled.
expect_columns 3 28 30 " $first "
expect_columns 3 35 37 " 1 "
expect_columns 3 43 45 " 0 "
expect_columns 3 65 67 " 0 "
expect_colours 3 36 "fg=#00aa00 bg=#000000"

answer "0"
wait_for "[R]oll again, or [E]xit"
answer "e"
wait_for "[7]   Exit" 15
expect_row 1 "                        Orvex Character Manager v2.0"
expect_row 10 "[5]   Automatic dice roller"
answer "0"
status=$(wait_exit)
[[ $status == 0 ]] || fail "exit status $status"
pass
