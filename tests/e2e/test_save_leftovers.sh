#!/usr/bin/env bash
# The hidden copies that killed saves left in the folder the program starts in
# go at its start; the copy of a save whose writer still runs stays.
source "$(dirname "$0")/lib.sh"

true &
dead=$!
wait "$dead"
printf '"Half a char' >"$WORK_DIR/.orvex-save-$dead-0"
printf 'in progress' >"$WORK_DIR/.orvex-save-$$-0"

start_program 80 25
wait_for "P R E S S   E S C A P E" 15
[[ ! -e $WORK_DIR/.orvex-save-$dead-0 ]] || fail "a dead save's copy stayed after the start"
[[ -e $WORK_DIR/.orvex-save-$$-0 ]] || fail "the copy of a save that still runs was removed"
press Escape
wait_for "[7]   Exit" 15
answer 0
status=$(wait_exit)
[[ $status == 0 ]] || fail "exit status $status"
pass
