#!/usr/bin/env bash
# Printers that keep the program waiting: Ctrl+C while a print command hangs
# ends the program after "*Break*" and ends the command too; a FIFO whose
# reader goes away is a run-time error that says why, on the screen and in the
# log, and the next print reaches a new reader.
source "$(dirname "$0")/lib.sh"

DATA_DIR="$E2E_DIR/../data/printer"
cp "$DATA_DIR/character.txt" "$WORK_DIR/hero"
READER_PID=""
stop_reader() {
    if [[ -n $READER_PID ]]; then
        kill "$READER_PID" 2>/dev/null || true
        wait "$READER_PID" 2>/dev/null || true
    fi
    READER_PID=""
}
trap 'stop_reader; cleanup' EXIT

print_hero() {
    answer 6
    wait_for " File to Print?"
    answer hero
    wait_for "Is printer ready on LPT1? [Y/n]"
    answer y
}

# wait_lines FILE COUNT: waits until FILE holds COUNT lines.
wait_lines() {
    local waited=0
    until [[ -e $1 && $(wc -l <"$1") == "$2" ]]; do
        sleep 0.1
        waited=$((waited + 1))
        ((waited < 100)) || fail "$1 never held $2 lines"
    done
}

# A print command that never ends and never reads its input.
mkdir "$WORK_DIR/bin"
printf '#!/bin/sh\necho $$ >"%s/lp.pid"\nexec sleep 1000\n' "$WORK_DIR" >"$WORK_DIR/bin/lp"
chmod +x "$WORK_DIR/bin/lp"
PATH="$WORK_DIR/bin:$PATH" start_program 80 25 --printer lp
reach_menu
print_hero
waited=0
until [[ -s $WORK_DIR/lp.pid ]]; do
    sleep 0.1
    waited=$((waited + 1))
    ((waited < 100)) || fail "the print command did not start"
done
press C-c
status=$(wait_exit)
[[ $status == 0 ]] || fail "exit status $status after Ctrl+C"
expect_final_row 16 "*Break*"
! kill -0 "$(cat "$WORK_DIR/lp.pid")" 2>/dev/null || fail "the print command still runs"
tmux_ kill-server

# A FIFO: the first sheet reaches its reader; with the reader gone the next
# print fails; with a new reader the one after reaches it.
mkfifo "$WORK_DIR/printer.fifo"
cat "$WORK_DIR/printer.fifo" >"$WORK_DIR/first.txt" &
READER_PID=$!
start_program 80 25 --printer "$WORK_DIR/printer.fifo" --log "$WORK_DIR/orvex.log"
reach_menu
print_hero
wait_lines "$WORK_DIR/first.txt" 73
wait_for "[7]   Exit"
stop_reader

print_hero
wait_for "Fatal System Error"
wait_for "Press Return to restart program."
reason="printer '$WORK_DIR/printer.fifo' stopped reading"
expect_row 22 "${reason:0:80}"
expect_colours 22 1 "fg=#ffff55 bg=#0000aa"
logged=$(cat "$WORK_DIR/orvex.log")
[[ $logged =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}\ (.*)$ ]] ||
    fail "the log holds [$logged]"
[[ ${BASH_REMATCH[1]} == "$reason" ]] || fail "the log's reason is [${BASH_REMATCH[1]}]"
press Enter
wait_for "[7]   Exit"
[[ -z $(row 22 | tr -d ' ') ]] || fail "the reason stayed after the menu came back: [$(row 22)]"

cat "$WORK_DIR/printer.fifo" >"$WORK_DIR/second.txt" &
READER_PID=$!
print_hero
wait_lines "$WORK_DIR/second.txt" 73
cmp "$WORK_DIR/first.txt" "$WORK_DIR/second.txt" || fail "the second sheet differs from the first"
wait_for "[7]   Exit"
answer 0
status=$(wait_exit)
[[ $status == 0 ]] || fail "exit status $status"
pass
