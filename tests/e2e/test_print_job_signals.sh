#!/usr/bin/env bash
# A signal that ends the program while a print job runs ends the job with it:
# the print command and what it started are gone (SIGTERM, then SIGKILL for a
# command that ignores SIGTERM).
source "$(dirname "$0")/lib.sh"

cp "$E2E_DIR/../data/printer/character.txt" "$WORK_DIR/hero"
mkdir "$WORK_DIR/bin"

# write_lp IGNORE_TERM: a print command that never ends and never reads its
# input; its process number, its parent's (the program) and its helper's are
# written down. With IGNORE_TERM=yes, SIGTERM ends neither it nor its helper.
write_lp() {
    local trap_line=""
    [[ $1 == yes ]] && trap_line="trap '' TERM"
    cat >"$WORK_DIR/bin/lp" <<SCRIPT
#!/bin/sh
$trap_line
echo \$PPID >"$WORK_DIR/program.pid"
/bin/sleep 1000 &
echo \$! >"$WORK_DIR/helper.pid"
echo \$\$ >"$WORK_DIR/lp.pid"
wait
SCRIPT
    chmod +x "$WORK_DIR/bin/lp"
}

# still_runs PID: the process runs (a zombie waiting for its reaper does not).
still_runs() {
    local state
    state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) || return 1
    [[ -n $state && $state != Z && $state != X ]]
}

signal_number=(TERM 15 HUP 1 INT 2 QUIT 3 USR1 10 ALRM 14)
ignoring=no
for ((i = 0; i < ${#signal_number[@]}; i += 2)); do
    signal=${signal_number[i]}
    number=${signal_number[i + 1]}
    rm -f "$WORK_DIR"/*.pid "$WORK_DIR/.exit_status"
    write_lp "$ignoring"
    PATH="$WORK_DIR/bin:$PATH" start_program 80 25 --printer lp
    reach_menu
    answer 6
    wait_for " File to Print?"
    answer hero
    wait_for "Is printer ready on LPT1? [Y/n]"
    answer y
    waited=0
    until [[ -s $WORK_DIR/lp.pid ]]; do
        sleep 0.1
        waited=$((waited + 1))
        ((waited < 100)) || fail "the print command did not start ($signal)"
    done
    lp=$(cat "$WORK_DIR/lp.pid")
    helper=$(cat "$WORK_DIR/helper.pid")
    kill "-$signal" "$(cat "$WORK_DIR/program.pid")"
    status=$(wait_exit)
    [[ $status == $((128 + number)) ]] || fail "exit status $status after SIG$signal"
    # SIGKILL is sent, not waited for: give the processes a moment to go.
    for ((waited = 0; waited < 20; waited++)); do
        still_runs "$lp" || still_runs "$helper" || break
        sleep 0.1
    done
    if still_runs "$lp" || still_runs "$helper"; then
        kill -KILL "$lp" "$helper" 2>/dev/null || true
        fail "the print job outlived the program after SIG$signal (ignoring SIGTERM: $ignoring)"
    fi
    tmux_ kill-server
    [[ $ignoring == no ]] && ignoring=yes || ignoring=no
done
pass
