#!/usr/bin/env bash
# Menu choice 6 with --printer FILE: the prompts' rows, a declined question
# that prints nothing, and two sheets in one run, byte for byte.
source "$(dirname "$0")/lib.sh"

DATA_DIR="$E2E_DIR/../data/printer"
cp "$DATA_DIR/character.txt" "$WORK_DIR/hero"
sheet="$WORK_DIR/sheet.txt"

# The sheet of that file: the fixture's sheet without the values a character
# file does not hold (Magic Spell, Ritual, skills, cybernetics).
expected="$WORK_DIR/expected.txt"
sed -e '42s/.*/Magic Spell:(12)       :  0 \r/' -e '43s/.*/Ritual:(16)            :  0 \r/' \
    -e '47,58s/.*/\r/' -e '62,73s/.*/\r/' "$DATA_DIR/sheet.txt" >"$expected"
cat "$expected" "$expected" >"$WORK_DIR/expected-twice.txt"

# wait_for_size FILE BYTES: waits until FILE holds that many bytes.
wait_for_size() {
    local waited=0
    while [[ $(stat -c %s "$1" 2>/dev/null || echo 0) != "$2" ]]; do
        sleep 0.1
        waited=$((waited + 1))
        ((waited < 100)) || fail "$1 never reached $2 bytes"
    done
}

start_program 80 25 --printer "$sheet"
reach_menu
[[ ! -e $sheet ]] || fail "the printer file exists before anything was printed"

answer 6
wait_for " File to Print?"
expect_row 14 " File to Print?"
answer hero
wait_for "Is printer ready on LPT1? [Y/n]"
expect_row 14 " File to Print? hero"
type_text "n"
wait_for "Is printer ready on LPT1? [Y/n]n"
expect_row 15 "Is printer ready on LPT1? [Y/n]n"
press BSpace

# Declined: nothing is sent and the menu comes back.
answer ""
wait_for "[7]   Exit"
sleep 0.3
[[ ! -e $sheet ]] || fail "a declined question created the printer file"
[[ $(row 14) != *"File to Print"* ]] || fail "the menu was not redrawn after the no"

answer 6
wait_for " File to Print?"
answer hero
wait_for "Is printer ready on LPT1? [Y/n]"
answer " y"
wait_for_size "$sheet" "$(stat -c %s "$expected")"
cmp "$sheet" "$expected" || fail "the first sheet differs from the expected one"
wait_for "[7]   Exit"

answer 6
wait_for " File to Print?"
answer hero
wait_for "Is printer ready on LPT1? [Y/n]"
answer "Y "
wait_for_size "$sheet" "$(stat -c %s "$WORK_DIR/expected-twice.txt")"
cmp "$sheet" "$WORK_DIR/expected-twice.txt" || fail "the two sheets differ from the expected ones"

wait_for "[7]   Exit"
answer 0
status=$(wait_exit)
[[ $status == 0 ]] || fail "exit status $status"
pass
