#!/usr/bin/env bash
# The real program in a window of its own on a virtual X display: the menu and
# the dice screen in their colours at their places, keys through the window,
# Ctrl+C ending the program with exit status 0. Started without a terminal,
# as from the desktop, its files go to ~/.local/share/orvexvga, made for it.
set -euo pipefail

ORVEX_BINARY=$(realpath "${1:?usage: test_window.sh path/to/orvexvga}")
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

# A build without the window library says so, and that is all it can do.
# (With no display to open, a build with it fails for that reason instead.)
refusal=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$ORVEX_BINARY" --display window \
    </dev/null 2>&1 >/dev/null || true)
if [[ $refusal == *"not available in this build"* ]]; then
    echo "PASS: this build has no window, and says so"
    exit 0
fi
[[ $refusal == *"cannot open a window"* ]] || fail "without a display: [$refusal]"

for tool in Xvfb xdotool xwd; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done

# A display of its own; Xvfb picks a free number and writes it to fd 3.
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

# The display and message-bus libraries that SDL opens keep a few blocks to
# the end of the process; in a sanitizer build that is not the program's leak.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
mkdir "$WORK_DIR/home"
(cd "$WORK_DIR" && HOME="$WORK_DIR/home" SDL_AUDIODRIVER=dummy exec env -u XDG_DATA_HOME "$ORVEX_BINARY" \
    --display window --printer "$WORK_DIR/sheet.txt" --log failures.log </dev/null >"$WORK_DIR/output" 2>&1) &
PROGRAM_PID=$!

WINDOW=$(timeout 10 xdotool search --sync --name "Orvex Character Manager" | head -n1) ||
    fail "no window appeared: $(cat "$WORK_DIR/output")"
xdotool windowfocus --sync "$WINDOW" 2>/dev/null || xdotool windowfocus "$WINDOW"

# pixels X,Y ...: the window's colours at those places, one a line.
pixels() { xwd -id "$WINDOW" -silent | python3 "$E2E_DIR/window_pixels.py" "$@"; }

# wait_pixel X,Y COLOUR [SECONDS] [KEY]: waits until the pixel shows COLOUR,
# pressing KEY every half second meanwhile when one is given.
wait_pixel() {
    local place=$1 colour=$2 limit=${3:-10} key=${4:-} tries=0
    while [[ $(pixels "$place") != "$colour" ]]; do
        ((tries++ < limit * 2)) || fail "pixel $place is $(pixels "$place"), expected $colour"
        [[ -n $key ]] && xdotool key "$key"
        sleep 0.5
    done
}

expect_pixel() {
    local actual
    actual=$(pixels "$1")
    [[ $actual == "$2" ]] || fail "pixel $1 is $actual, expected $2"
}

# The window starts at 960x720: the 4:3 picture is 864x648 at 48,36, so one
# pixel of the 640x400 text mode is 1.35 window pixels across and 1.62 down.
# Esc until the menu's title bar (green) shows; the title ignores other keys.
wait_pixel 53,49 "#00aa00" 20 Escape
expect_pixel 10,10 "#ffffff"  # the border, colour 15
expect_pixel 366,101 "#aa0000" # the section header's red
expect_pixel 798,282 "#0000aa" # the blue work area

# A file that cannot be loaded: its reason goes to the log, named without a
# directory, so into the data directory.
xdotool type "3"
xdotool key Return
xdotool type "missing"
xdotool key Return
log="$WORK_DIR/home/.local/share/orvexvga/failures.log"
for _ in $(seq 100); do
    [[ -s $log ]] && break
    sleep 0.1
done
[[ -s $log ]] || fail "no $log: $(find "$WORK_DIR" -name failures.log)"
grep -qF "cannot open 'missing'" "$log" || fail "the log holds: $(cat "$log")"
[[ -e $WORK_DIR/failures.log ]] && fail "the log went to the directory the program was started in"
xdotool key Return
wait_pixel 798,282 "#0000aa"

# The dice roller: 640x350, so 1.85 window pixels down for each of its pixels.
xdotool type "5"
xdotool key Return
wait_pixel 97,49 "#aa0000" 10 # the red strip on row 1
expect_pixel 480,73 "#00aaaa"  # the cyan ground below it

xdotool key ctrl+c
for _ in $(seq 100); do
    kill -0 "$PROGRAM_PID" 2>/dev/null || break
    sleep 0.1
done
status=0
wait "$PROGRAM_PID" || status=$?
PROGRAM_PID=""
((status == 0)) || fail "the program ended with status $status: $(cat "$WORK_DIR/output")"
echo "PASS: test_window.sh"
