#!/usr/bin/env bash
# The display and sound libraries are loaded only while they are wanted: a run
# in the terminal never maps SDL2, a run with --mute no sound library either,
# and a run with sound keeps the sound library only while a device is open.
# ALSA's configuration picks the device: its null device takes the samples and
# plays nothing; a card that does not exist cannot open.
source "$(dirname "$0")/lib.sh"

# program_maps: the memory map of the program running in the pane.
program_maps() {
    local shell_pid program_pid
    shell_pid=$(tmux_ display-message -p -t "$SESSION" '#{pane_pid}')
    program_pid=$(pgrep -P "$shell_pid" | head -n1)
    [[ -n $program_pid ]] || fail "no program under the pane's shell"
    cat "/proc/$program_pid/maps"
}

# with_default_device DEFINITION: the ALSA default device of the next runs.
with_default_device() {
    printf 'pcm.!default { %s }\n' "$1" >"$WORK_DIR/asound.conf"
    export ALSA_CONFIG_PATH=$WORK_DIR/asound.conf
}

start_program 80 25 --mute
reach_menu
maps=$(program_maps)
[[ $maps != *orvexvga-sdl.so* && $maps != *libSDL2* ]] || fail "a muted run in the terminal loaded SDL2"
[[ $maps != *libasound* ]] || fail "a muted run loaded the sound library"
leave_from_menu

with_default_device "type null"
start_program 80 25
reach_menu
maps=$(program_maps)
[[ $maps == *libasound* ]] || fail "a run with sound did not load the sound library"
[[ $maps != *orvexvga-sdl.so* && $maps != *libSDL2* ]] || fail "a run with sound in the terminal loaded SDL2"
leave_from_menu

with_default_device "type hw card 57"
start_program 80 25
reach_menu
for _ in $(seq 50); do
    [[ $(program_maps) != *libasound* ]] && break
    sleep 0.1
done
[[ $(program_maps) != *libasound* ]] || fail "the sound library stayed loaded without a device"
leave_from_menu
pass
