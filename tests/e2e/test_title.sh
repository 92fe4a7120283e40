#!/usr/bin/env bash
# The title in an 80x25 terminal: its words readable at their rows, each
# 320x200 text cell two terminal columns wide; keys other than Esc change
# nothing; Esc leads to the main menu.
source "$(dirname "$0")/lib.sh"

# columns ROW FIRST LAST: the characters of the pane's row ROW from column FIRST to LAST (from 1).
columns() {
    capture | python3 -c 'import sys; rows = sys.stdin.read().split("\n"); row = rows[int(sys.argv[1]) - 1]
print(row.ljust(80)[int(sys.argv[2]) - 1:int(sys.argv[3])])' "$@"
}

# spaced TEXT: a 320x200 line as the terminal shows it, each character followed by a blank.
spaced() { python3 -c 'import sys; print("".join(c + " " for c in sys.argv[1]))' "$1"; }

expect_columns() {
    local actual
    actual=$(columns "$1" "$2" "$3")
    [[ $actual == "$4" ]] || fail "row $1, columns $2-$3 are [$actual], expected [$4]"
}

start_program 80 25
wait_for "P R E S S   E S C A P E" 15

expect_columns 7 15 62 "$(spaced " Orvex Character Manager")"
expect_columns 8 15 62 "$(spaced "      Version 2.01      ")"
expect_columns 9 15 62 "$(spaced "          1994          ")"
expect_columns 10 15 60 "$(spaced "        Freeware       ")"
expect_columns 12 27 50 "$(spaced "PRESS ESCAPE")"

# The name in colour 70, the other lines in 51 to 53, PRESS from 51 on, all on black.
expect_colours 7 17 "fg=#beff7d bg=#000000"
expect_colours 8 27 "fg=#00ffbe bg=#000000"
expect_colours 9 35 "fg=#00ffff bg=#000000"
expect_colours 10 31 "fg=#00beff bg=#000000"
expect_colours 12 27 "fg=#00ffbe bg=#000000"
expect_colours 12 49 "fg=#ff7ddf bg=#000000"
# The grey frame at the edge and the stack of boxes below the words show as blocks of colour.
[[ $(columns 1 1 80) == *"▀"* ]] || fail "row 1 shows no frame"
[[ $(columns 20 20 60) == *"▀"* ]] || fail "row 20 shows no boxes"

before=$(capture_with_colours)
type_text "x"
press Enter
press F1
sleep 0.5
[[ $(capture_with_colours) == "$before" ]] || fail "a key other than Esc changed the title"

press Escape
wait_for "[7]   Exit" 15
expect_row 1 "                        Orvex Character Manager v2.0"
expect_row 13 "?"
answer "0"
status=$(wait_exit)
[[ $status == 0 ]] || fail "exit status $status"
pass
