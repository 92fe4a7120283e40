#!/usr/bin/env bash
# The tones as a desktop's sound server plays them: ALSA's default device goes
# through its pulse plug-in to a PulseAudio server of the test's own, started
# in user mode on a socket in the test's folder, whose null sink is recorded.
# The menu's cue and the dice roller's melody are checked in the recording for
# order, frequency, durations and gaps, once on an idle machine and once with
# every core kept busy. Without pulseaudio or ALSA's pulse plug-in there is no
# sound server to play through, and the test says so and is skipped.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/sound_server_lib.sh"

command -v pulseaudio >/dev/null || skip "no sound server: pulseaudio is not installed"
command -v parec >/dev/null || skip "no recorder: parec (pulseaudio-utils) is not installed"
[[ -n $(alsa_plugin pulse) ]] || skip "ALSA cannot reach a sound server: its pulse plug-in (libasound2-plugins) is not installed"

export PULSE_SERVER=unix:$RUNTIME/pulse-socket
alsa_default_type pulse

pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
    -L "module-null-sink sink_name=recorded rate=48000 channels=1" \
    -L "module-native-protocol-unix socket=$RUNTIME/pulse-socket auth-anonymous=1" \
    --log-target=file:"$WORK_DIR/server.log" &
SERVER_PIDS+=($!)
wait_until "the sound server" "$WORK_DIR/server.log" pactl info

start_recorder() {
    parec --device=recorded.monitor --rate=48000 --channels=1 --format=s16le --raw --latency-msec=5 >"$1" &
    RECORDER_PID=$!
}

check_tones
