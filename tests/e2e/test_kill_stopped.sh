#!/usr/bin/env bash
# `kill %1` of the program stopped with Ctrl+Z ends it at once, with the
# shell's terminal as it was; so does `kill %1` of the program stopped from
# outside (SIGSTOP), which gives the terminal back as it ends.
source "$(dirname "$0")/lib.sh"

# still_runs PID: the process is there and not a zombie.
still_runs() {
    local state
    state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) || return 1
    [[ -n $state && $state != Z && $state != X ]]
}

# wait_gone PID WHAT: waits up to 5 s for the process to end.
wait_gone() {
    local waited=0
    while still_runs "$1"; do
        sleep 0.1
        waited=$((waited + 1))
        if ((waited > 50)); then
            local state
            state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null || true)
            kill -KILL "$1" 2>/dev/null || true
            fail "the program was still there (state $state) 5 s after $2"
        fi
    done
}

start_shell 80 25
answer "stty -g >$(printf '%q' "$WORK_DIR/stty.before")"

# Stopped with Ctrl+Z, then killed.
run_in_shell
reach_menu
press C-z
wait_for "Stopped"
answer "jobs -p >$(printf '%q' "$WORK_DIR/program.pid")"
waited=0
until [[ -s $WORK_DIR/program.pid ]]; do
    sleep 0.1
    waited=$((waited + 1))
    ((waited < 50)) || fail "the shell did not name the stopped job"
done
program=$(cat "$WORK_DIR/program.pid")
answer "kill %1"
wait_gone "$program" "kill %1 of the program stopped with Ctrl+Z"
answer "stty -g >$(printf '%q' "$WORK_DIR/stty.after"); echo \"jobs: \$(jobs | wc -l)\""
wait_for "jobs: 0"
cmp -s "$WORK_DIR/stty.before" "$WORK_DIR/stty.after" || fail "the terminal's settings changed"

# Stopped from outside, in raw mode and on its own screen, then killed.
rm -f "$WORK_DIR/program.pid"
answer "clear; echo shell screen"
wait_for "shell screen"
run_in_shell
reach_menu
program=$(pgrep -P "$(tmux_ display-message -p -t "$SESSION" '#{pane_pid}')") ||
    fail "the program's process is not found"
kill -STOP "$program"
wait_for "Stopped"
answer "kill %1"
wait_gone "$program" "kill %1 of the program stopped with SIGSTOP"
answer "stty -g >$(printf '%q' "$WORK_DIR/stty.after"); echo \"jobs: \$(jobs | wc -l)\""
wait_for "jobs: 0"
cmp -s "$WORK_DIR/stty.before" "$WORK_DIR/stty.after" || fail "the terminal's settings changed after SIGSTOP"
capture | grep -qF "[7]   Exit" && fail "the program's screen stayed after it ended"
pass
