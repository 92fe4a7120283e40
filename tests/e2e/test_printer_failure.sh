#!/usr/bin/env bash
# A printer file in a directory that does not exist: the fatal-error screen,
# the menu again, and once the directory is there the next print succeeds.
source "$(dirname "$0")/lib.sh"

DATA_DIR="$E2E_DIR/../data/printer"
cp "$DATA_DIR/character.txt" "$WORK_DIR/hero"
sheet="$WORK_DIR/missing/sheet.txt"

print_hero() {
    answer 6
    wait_for " File to Print?"
    answer hero
    wait_for "Is printer ready on LPT1? [Y/n]"
    answer y
}

start_program 80 25 --printer "$sheet"
reach_menu

print_hero
wait_for "Fatal System Error"
wait_for "Press Return to restart program."
# The name is shortened in its middle where the whole reason is wider than the screen.
reason="cannot open printer '$sheet': no such file or directory"
shown=$(row 22 | sed 's/ *$//')
if ((${#reason} <= 80)); then
    [[ $shown == "$reason" ]] || fail "the reason is [$shown]"
else
    [[ ${#shown} == 80 && $shown == "cannot open printer '/"*"..."*"sheet.txt': no such file or directory" ]] ||
        fail "the reason is [$shown], not the shortened [$reason]"
fi
press Enter
wait_for "[7]   Exit"
expect_row 13 "?"

mkdir "$WORK_DIR/missing"
print_hero
waited=0
until [[ -s $sheet ]] && [[ $(wc -l <"$sheet") == 73 ]]; do
    sleep 0.1
    waited=$((waited + 1))
    ((waited < 100)) || fail "the second print did not reach the file"
done
waited=0
while [[ $(row 14) == *"File to Print"* ]]; do
    sleep 0.1
    waited=$((waited + 1))
    ((waited < 100)) || fail "the menu did not come back after printing"
done
expect_row 13 "?"
expected_head=$(printf 'OCC/RCC\r\n%s\r\n' "**********************************************************************")
[[ $(head -c ${#expected_head} "$sheet") == "$expected_head" ]] || fail "the sheet does not begin with its title"

answer 0
status=$(wait_exit)
[[ $status == 0 ]] || fail "exit status $status"
pass
