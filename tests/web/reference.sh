#!/usr/bin/env bash
# What the terminal version does with the answers that the web page's tests
# type: the character file it writes, the sheet it prints and its dice
# screen with the clock standing at a fixed time. Writes them to OUTDIR.
#     reference.sh path/to/orvexvga OUTDIR
source "$(dirname "$0")/../e2e/lib.sh"
OUT_DIR=$(realpath "${2:?usage: reference.sh path/to/orvexvga OUTDIR}")
WEB_DIR=$(cd "$(dirname "$0")" && pwd)
FIXED_TIME="2024-03-05 12:34:56"

# The program with its clock standing still at the fixed time, in UTC; its
# monotonic clock runs, so that tones and waits keep their lengths.
cat >"$WORK_DIR/fixed-clock" <<WRAPPER
#!/bin/sh
exec env TZ=UTC FAKETIME_DONT_FAKE_MONOTONIC=1 DONT_FAKE_MONOTONIC=1 faketime -f "$FIXED_TIME" $(printf '%q' "$ORVEX_BINARY") "\$@"
WRAPPER
chmod +x "$WORK_DIR/fixed-clock"
ORVEX_BINARY=$WORK_DIR/fixed-clock

start_program 80 25 --printer "$WORK_DIR/sheet.txt" --mute
reach_menu

# The answers in groups, each followed by the question that comes next.
mapfile -t answers <"$WEB_DIR/character-answers.txt"
groups=(1 4 12 7 12 7 12 12 1 1)
waits=("Name?" "SDC?" "IQ?" "HTH?" "Lethal Poison:(14)?" "Enter up to 12 lines.." "Cybernetics/Bionics"
    "Save this file? [Y]/N?" "File to save as?" "[7]   Exit")
next=0
for i in "${!groups[@]}"; do
    for ((n = 0; n < groups[i]; n++)); do
        answer "${answers[next++]}"
    done
    wait_for "${waits[i]}"
done
cp "$WORK_DIR/zoe.chr" "$OUT_DIR/zoe.chr"

answer 6
wait_for " File to Print?"
answer zoe.chr
wait_for "Is printer ready on LPT1? [Y/n]"
answer y
wait_for "[7]   Exit"
sleep 0.3
cp "$WORK_DIR/sheet.txt" "$OUT_DIR/sheet.txt"

answer 5
wait_for "Number of dice to roll(1-6)?"
answer 2
wait_for "Sides in die #1?"
answer 6
wait_for "Sides in die #2?"
answer 20
wait_for "[R]oll again, or [E]xit"
capture >"$OUT_DIR/dice-screen.txt"
answer e
wait_for "[7]   Exit"
answer 0
wait_exit >/dev/null
echo "The terminal version's files and dice screen are in $OUT_DIR"
