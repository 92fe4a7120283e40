# shellcheck shell=bash
# What the sound server tests share: a server of the test's own (started by the
# test, its files in the test's folder) takes what ALSA's default device plays,
# a recorder takes what the server's sink plays, and the menu's cue and the dice
# roller's melody are checked in the recording for order, frequency, durations
# and gaps, idle, with the bare square wave and with every core kept busy.
# Sourced after lib.sh by a test that defines start_recorder FILE, which starts
# recording the sink as raw 48 kHz mono s16le into FILE and sets RECORDER_PID.

skip() {
    echo "SKIP: $(basename "$0"): $*"
    exit 0
}

RUNTIME=$WORK_DIR/runtime
mkdir -m 700 "$RUNTIME"
export XDG_RUNTIME_DIR=$RUNTIME
# The server's own files stay in the test's folder, whoever runs it.
export HOME=$WORK_DIR/home
export XDG_CONFIG_HOME=$HOME/.config XDG_STATE_HOME=$HOME/.local/state XDG_DATA_HOME=$HOME/.local/share
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
# No session bus and no other server of the user's: only the test's own.
unset DBUS_SESSION_BUS_ADDRESS PULSE_SERVER PIPEWIRE_REMOTE PIPEWIRE_RUNTIME_DIR

# alsa_default_type TYPE [FOLDER]: ALSA's default device is the plug-in TYPE (pulse, pipewire),
# loaded from FOLDER where given, else from ALSA's own folder of plug-ins.
alsa_default_type() {
    local type=$1 folder=${2:-}
    {
        if [[ -n $folder ]]; then
            printf 'pcm_type.%s { lib "%s" }\n' "$type" "$folder/libasound_module_pcm_$type.so"
            printf 'ctl_type.%s { lib "%s" }\n' "$type" "$folder/libasound_module_ctl_$type.so"
        fi
        printf 'pcm.!default { type %s }\nctl.!default { type %s }\n' "$type" "$type"
    } >"$WORK_DIR/asound.conf"
    export ALSA_CONFIG_PATH=$WORK_DIR/asound.conf
}

# alsa_plugin TYPE [FOLDER...]: the path of ALSA's plug-in of that type, in ALSA's own folder
# of plug-ins or in one of the FOLDERs, or nothing.
alsa_plugin() {
    local type=$1
    shift
    find /usr/lib /usr/lib64 "$@" -name "libasound_module_pcm_$type.so" -print -quit 2>/dev/null || true
}

SERVER_PIDS=()
RECORDER_PID=
LOAD_PIDS=()
# Each may have ended already: the test's own status stands, not the kill's.
stop_all() {
    [[ ${#LOAD_PIDS[@]} -eq 0 ]] || kill "${LOAD_PIDS[@]}" 2>/dev/null || true
    [[ -z $RECORDER_PID ]] || kill "$RECORDER_PID" 2>/dev/null || true
    # The last started first: a session manager before its server.
    local index
    for ((index = ${#SERVER_PIDS[@]} - 1; index >= 0; index--)); do
        kill "${SERVER_PIDS[index]}" 2>/dev/null || true
    done
    wait 2>/dev/null
    cleanup
}
trap stop_all EXIT

# wait_until WHAT LOG COMMAND...: waits up to 5 s for COMMAND to succeed while the last server
# started runs; skips the test, naming WHAT and the end of LOG, when it ends or does not answer.
wait_until() {
    local what=$1 log=$2 server=${SERVER_PIDS[-1]}
    shift 2
    for _ in $(seq 50); do
        "$@" >/dev/null 2>&1 && return
        kill -0 "$server" 2>/dev/null || skip "$what would not start: $(tail -n 3 "$log" | tr '\n' ' ')"
        sleep 0.1
    done
    skip "$what did not answer within 5 s: $(tail -n 3 "$log" | tr '\n' ' ')"
}

# record FILE: records the sink, from now until stop_recording.
record() {
    start_recorder "$1"
    # The sink's monitor may take a few seconds to deliver its first samples.
    for _ in $(seq 100); do
        if (($(stat -c %s "$1") > 9600)); then
            RECORDING=$1
            RECORDING_SINCE=$(date +%s%N)
            RECORDED_THEN=$(stat -c %s "$1")
            return
        fi
        sleep 0.1
    done
    skip "the sound server's sink delivered nothing to record within 10 s"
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
    leave_from_menu
    expect_tones "$recording" "$label" "${CUE[@]}" -- "${MELODY[@]}" -- "${CUE[@]}"
}

# checked LABEL [OPTIONS]: play_and_check, failing the test where the recording is not as played
# ATTEMPTS times in a row (1 unless the test says more); each miss before the last is said.
ATTEMPTS=1
checked() {
    local attempt
    for ((attempt = 1; attempt < ATTEMPTS; attempt++)); do
        play_and_check "$@" && return
        echo "MISS: $1: the recorded tones are not as played; recorded again"
    done
    play_and_check "$@" || fail "$1: the recorded tones are not as played"
}

# check_tones: the tones idle, with the bare square wave, and with every core busy.
check_tones() {
    checked idle
    checked "the bare square wave" --speaker pure
    busy_cores
    checked "every core busy"
    stop_load
    pass
}
