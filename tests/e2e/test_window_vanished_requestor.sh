#!/usr/bin/env bash
# A clipboard client that closes before the window's answer reaches it: the
# answer goes to a window that is gone, and the program carries on as before,
# keys through the window and Ctrl+C ending it with exit status 0.
set -euo pipefail

ORVEX_BINARY=$(realpath "${1:?usage: test_window_vanished_requestor.sh path/to/orvexvga}")
E2E_DIR=$(cd "$(dirname "$0")" && pwd)
WORK_DIR=$(mktemp -d)
DISPLAY_PID=""
PROGRAM_PID=""

cleanup() {
    [[ -n $PROGRAM_PID ]] && kill "$PROGRAM_PID" 2>/dev/null || true
    [[ -n $DISPLAY_PID ]] && kill "$DISPLAY_PID" 2>/dev/null || true
    rm -rf "$WORK_DIR"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

refusal=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$ORVEX_BINARY" --display window \
    </dev/null 2>&1 >/dev/null || true)
if [[ $refusal == *"not available in this build"* ]]; then
    echo "PASS: this build has no window"
    exit 0
fi

for tool in Xvfb xdotool xwd; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done

exec 3>"$WORK_DIR/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
DISPLAY_PID=$!
for _ in $(seq 100); do
    [[ -s $WORK_DIR/display ]] && break
    sleep 0.1
done
[[ -s $WORK_DIR/display ]] || fail "Xvfb did not start"
DISPLAY=":$(head -n1 "$WORK_DIR/display")"
export DISPLAY

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
mkdir "$WORK_DIR/home"
(cd "$WORK_DIR" && HOME="$WORK_DIR/home" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 \
    exec env -u XDG_DATA_HOME "$ORVEX_BINARY" --display window --printer "$WORK_DIR/sheet.txt" \
    </dev/null >"$WORK_DIR/output" 2>&1) &
PROGRAM_PID=$!

WINDOW=$(timeout 10 xdotool search --sync --name "Orvex Character Manager" | head -n1) ||
    fail "no window appeared: $(cat "$WORK_DIR/output")"
xdotool windowfocus --sync "$WINDOW" 2>/dev/null || xdotool windowfocus "$WINDOW"

pixels() { xwd -id "$WINDOW" -silent | python3 "$E2E_DIR/window_pixels.py" "$@"; }

wait_pixel() {
    local place=$1 colour=$2 limit=${3:-10} key=${4:-} tries=0
    while [[ $(pixels "$place") != "$colour" ]]; do
        kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended: $(cat "$WORK_DIR/output")"
        ((tries++ < limit * 2)) || fail "pixel $place is $(pixels "$place"), expected $colour"
        [[ -n $key ]] && xdotool key "$key"
        sleep 0.5
    done
}

# The menu first (its green title bar), so the window is surely being served.
wait_pixel 53,49 "#00aa00" 20 Escape

# A paste (Ctrl+Shift+V) first: the window asks the clipboard for its text,
# and from then on it has the window that answers clipboard requests too.
xdotool key ctrl+shift+v
sleep 0.5
asked=$(python3 "$E2E_DIR/vanished_requestor.py" "$WINDOW") || fail "the clipboard requests could not be sent"
((asked >= 2)) || fail "the request reached $asked of the program's windows, not the one for the clipboard"

# The answers are out once the window reacts to a key sent after them: the
# dice roller's red strip.
xdotool type "5"
xdotool key Return
wait_pixel 97,49 "#aa0000" 10

xdotool key ctrl+c
for _ in $(seq 100); do
    kill -0 "$PROGRAM_PID" 2>/dev/null || break
    sleep 0.1
done
status=0
wait "$PROGRAM_PID" || status=$?
PROGRAM_PID=""
((status == 0)) || fail "the program ended with status $status: $(cat "$WORK_DIR/output")"
grep -q "X Error" "$WORK_DIR/output" && fail "an X error was reported: $(cat "$WORK_DIR/output")"
echo "PASS: test_window_vanished_requestor.sh"
