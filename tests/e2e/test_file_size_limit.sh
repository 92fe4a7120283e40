#!/usr/bin/env bash
# Under a file-size limit of nothing, saving over a character file is a
# run-time error: the fatal-error screen, the old file whole, the program on.
source "$(dirname "$0")/lib.sh"

DATA_DIR="$E2E_DIR/../data/printer"
cp "$DATA_DIR/character.txt" "$WORK_DIR/hero"
cp "$DATA_DIR/character.txt" "$WORK_DIR/hero.before"
printf '#!/bin/bash\nulimit -f 0\nexec %q "$@"\n' "$ORVEX_BINARY" >"$WORK_DIR/limited"
chmod +x "$WORK_DIR/limited"
ORVEX_BINARY="$WORK_DIR/limited"

start_program 80 25 --mute
reach_menu

# The section editor: the saving throws entered anew, then saved over hero.
answer 2
wait_for "File to Edit?"
answer hero
wait_for "Select::>?"
answer 4
wait_for "Change these? [Y]/n?"
answer y
wait_for "Lethal Poison:(14)?"
for _ in 1 2 3 4 5 6 7; do
    answer 9
done
wait_for "Save this file? [Y]/N?"
answer y
wait_for "File to save as?"
answer hero
wait_for "Fatal System Error"
wait_for "Press Return to restart program."
[[ $(row 22) == *hero* ]] || fail "row 22 does not name the file: [$(row 22)]"
cmp "$WORK_DIR/hero" "$WORK_DIR/hero.before" || fail "the old file was changed"
[[ $(ls "$WORK_DIR") == $'hero\nhero.before\nlimited' ]] || fail "files left behind: $(ls "$WORK_DIR")"

press Enter
wait_for "[7]   Exit"
answer 0
status=$(wait_exit)
[[ $status == 0 ]] || fail "exit status $status"
pass
