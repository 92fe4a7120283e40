#!/usr/bin/env bash
# The tones as a desktop's sound server plays them: ALSA's default device goes
# through its pulse plug-in to a PulseAudio server of the test's own, started
# in user mode on a socket in the test's folder, whose null sink is recorded.
# The menu's cue and the dice roller's melody are checked in the recording for
# order, frequency, durations and gaps, once on an idle machine and once with
# every core kept busy. Without pulseaudio or ALSA's pulse plug-in there is no
# sound server to play through, and the test says so and is skipped.
source "$(dirname "$0")/lib.sh"

skip() {
    echo "SKIP: $(basename "$0"): $*"
    exit 0
}

plugin=$(find /usr/lib /usr/lib64 -name libasound_module_pcm_pulse.so -print -quit 2>/dev/null || true)
command -v pulseaudio >/dev/null || skip "no sound server: pulseaudio is not installed"
command -v parec >/dev/null || skip "no recorder: parec (pulseaudio-utils) is not installed"
[[ -n $plugin ]] || skip "ALSA cannot reach a sound server: its pulse plug-in (libasound2-plugins) is not installed"

RUNTIME=$WORK_DIR/runtime
mkdir -m 700 "$RUNTIME"
export XDG_RUNTIME_DIR=$RUNTIME
export PULSE_SERVER=unix:$RUNTIME/pulse-socket
# The server's own files stay in the test's folder, whoever runs it.
export HOME=$WORK_DIR/home
mkdir -p "$HOME"
printf 'pcm.!default { type pulse }\nctl.!default { type pulse }\n' >"$WORK_DIR/asound.conf"
export ALSA_CONFIG_PATH=$WORK_DIR/asound.conf

SERVER_PID=
RECORDER_PID=
LOAD_PIDS=()
stop_all() {
    [[ ${#LOAD_PIDS[@]} -gt 0 ]] && kill "${LOAD_PIDS[@]}" 2>/dev/null
    [[ -n $RECORDER_PID ]] && kill "$RECORDER_PID" 2>/dev/null
    [[ -n $SERVER_PID ]] && kill "$SERVER_PID" 2>/dev/null
    wait 2>/dev/null
    cleanup
}
trap stop_all EXIT

pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
    -L "module-null-sink sink_name=recorded rate=48000 channels=1" \
    -L "module-native-protocol-unix socket=$RUNTIME/pulse-socket auth-anonymous=1" \
    --log-target=file:"$WORK_DIR/server.log" &
SERVER_PID=$!
for _ in $(seq 50); do
    pactl info >/dev/null 2>&1 && break
    kill -0 "$SERVER_PID" 2>/dev/null || skip "the sound server would not start: $(tail -n 2 "$WORK_DIR/server.log")"
    sleep 0.1
done
pactl info >/dev/null 2>&1 || skip "the sound server did not answer within 5 s"

# record FILE: records the null sink, from now until stop_recording.
record() {
    parec --device=recorded.monitor --rate=48000 --channels=1 --format=s16le --raw --latency-msec=5 >"$1" &
    RECORDER_PID=$!
    # The null sink's monitor may take a few seconds to deliver its first samples.
    local waited
    for waited in $(seq 100); do
        if (($(stat -c %s "$1") > 9600)); then
            RECORDING=$1
            RECORDING_SINCE=$(date +%s%N)
            RECORDED_THEN=$(stat -c %s "$1")
            return
        fi
        sleep 0.1
    done
    skip "the sound server's null sink delivered nothing to record within 10 s"
}
# stop_recording: once the recording holds what the sink played until half a
# second from now. On a busy machine the recorder may be seconds behind the
# sink, and stopped at once it would miss the last tones.
stop_recording() {
    sleep 0.5
    local due
    due=$((RECORDED_THEN + ($(date +%s%N) - RECORDING_SINCE) * 96 / 1000000 - 4800))
    for _ in $(seq 100); do
        (($(stat -c %s "$RECORDING") >= due)) && break
        sleep 0.1
    done
    kill "$RECORDER_PID"
    wait "$RECORDER_PID" 2>/dev/null || true
    RECORDER_PID=
}

# busy_cores: a busy loop on every core, until stop_load.
busy_cores() {
    for _ in $(seq "$(nproc)"); do
        (while :; do :; done) &
        LOAD_PIDS+=($!)
    done
}
stop_load() {
    kill "${LOAD_PIDS[@]}"
    wait "${LOAD_PIDS[@]}" 2>/dev/null || true
    LOAD_PIDS=()
}

TICK=$(python3 -c 'print(1000 / 18.2065)')

# expect_tones RECORDING WHAT "FREQUENCY TICKS"|--...: the recording holds these tones in this order,
# each within 2 ms (2 % where longer) of its duration; within a sequence (between two --) one follows
# the other without a gap above 2 ms.
expect_tones() {
    local recording=$1 what=$2
    shift 2
    local found
    found=$(python3 "$E2E_DIR/recorded_tones.py" "$recording")
    python3 "$E2E_DIR/expected_tones.py" "$TICK" "$what" "$found" "$@"
}

CUE=("1500 2" "2000 1")
MELODY=("3000 0.4" "2500 0.4" "3200 0.4" "2100 0.4" "500 0.4" "2100 0.4" "500 0.4" "2100 0.4" "500 0.4")

# play_and_check LABEL [OPTIONS]: the menu's cue, the melody of one die rolled, and the cue of
# the menu again, played by the program started with OPTIONS.
play_and_check() {
    local label=$1 recording=$WORK_DIR/${1// /-}.raw
    shift
    record "$recording"
    start_program 80 25 "$@"
    reach_menu
    answer 5
    wait_for "Number of dice to roll(1-6)?"
    answer 1
    wait_for "Sides in die #1?"
    answer 6
    wait_for "[R]oll again, or [E]xit"
    answer e
    wait_for "[7]   Exit"
    stop_recording
    answer 7
    wait_for "Exit: [Y]/n:?"
    answer y
    [[ $(wait_exit) == 0 ]] || fail "the program did not end with 0"
    tmux_ kill-server
    rm -f "$WORK_DIR/.exit_status"
    expect_tones "$recording" "$label" "${CUE[@]}" -- "${MELODY[@]}" -- "${CUE[@]}"
}

# checked LABEL [OPTIONS]: play_and_check, failing the test where the recording is not as played.
checked() {
    play_and_check "$@" || fail "$1: the recorded tones are not as played"
}

checked idle
checked "the bare square wave" --speaker pure
busy_cores
checked "every core busy"
stop_load
pass
