#!/usr/bin/env bash
# The window and sound libraries are loaded only when they are wanted: a run
# with --mute in the terminal never maps them, a run with sound does.
source "$(dirname "$0")/lib.sh"

# program_maps: the memory map of the program running in the pane.
program_maps() {
    local shell_pid program_pid
    shell_pid=$(tmux_ display-message -p -t "$SESSION" '#{pane_pid}')
    program_pid=$(pgrep -P "$shell_pid" | head -n1)
    [[ -n $program_pid ]] || fail "no program under the pane's shell"
    cat "/proc/$program_pid/maps"
}

leave() {
    answer 7
    wait_for "Exit: [Y]/n:?"
    answer y
    [[ $(wait_exit) == 0 ]] || fail "the program did not end with 0"
}

start_program 80 25 --mute
reach_menu
maps=$(program_maps)
[[ $maps != *orvexvga-sdl.so* && $maps != *libSDL2* ]] || fail "a muted run in the terminal loaded SDL2"
leave

module=$(dirname "$ORVEX_BINARY")/orvexvga-sdl.so
if [[ ! -f $module ]]; then
    pass
    exit 0 # a build without the window and sound module: nothing more to load
fi

tmux_ kill-server
rm -f "$WORK_DIR/.exit_status"
start_program 80 25
reach_menu
[[ $(program_maps) == *orvexvga-sdl.so* ]] || fail "a run with sound did not load its module"
leave
pass
