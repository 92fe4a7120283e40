#!/usr/bin/env bash
# The dice roller in real terminals on a virtual X display: as a sixel image
# in xterm set up as a VT340, as a kitty image in kitty, each of its pixels
# where the window mode puts it (checked from a screenshot); in half blocks
# in the default xterm, st and tmux, with no image data printed as text; and
# gone again once the menu is back.
# A terminal that is not installed, or cannot start here, is skipped, and
# says so.
set -euo pipefail

ORVEX_BINARY=$(realpath "${1:?usage: test_terminal_pixels.sh path/to/orvexvga}")
E2E_DIR=$(cd "$(dirname "$0")" && pwd)
WORK_DIR=$(mktemp -d)
DISPLAY_PID=""
TERMINAL_PID=""

stop_terminal() {
    if [[ -n $TERMINAL_PID ]]; then
        kill "$TERMINAL_PID" 2>/dev/null || true
        wait "$TERMINAL_PID" 2>/dev/null || true
        TERMINAL_PID=""
    fi
}

cleanup() {
    stop_terminal
    # The tmux server outlives the xterm that showed it.
    tmux -L "orvex-pixels-$$" kill-server 2>/dev/null || true
    [[ -n $DISPLAY_PID ]] && kill "$DISPLAY_PID" 2>/dev/null || true
    rm -rf "$WORK_DIR"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in Xvfb xdotool xwd python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done

exec 3>"$WORK_DIR/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
DISPLAY_PID=$!
for _ in $(seq 100); do
    [[ -s $WORK_DIR/display ]] && break
    sleep 0.1
done
[[ -s $WORK_DIR/display ]] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$WORK_DIR/display")"
# The sound library may keep a few blocks to the end; not the program's leak.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The program as a terminal runs it: COLORTERM unset, so that the terminal is asked.
cat >"$WORK_DIR/run.sh" <<SCRIPT
#!/bin/sh
cd "$WORK_DIR" && exec env -u COLORTERM "$ORVEX_BINARY" --mute --printer "$WORK_DIR/sheet.txt"
SCRIPT
chmod +x "$WORK_DIR/run.sh"
printf 'set -g default-terminal tmux-256color\nset -g status off\n' >"$WORK_DIR/tmux.conf"

# start NAME COMMAND...: starts a terminal window titled NAME; fails the
# test when a window comes up and the dice roller never shows in it.
WINDOW=""
start() {
    local name=$1
    shift
    "$@" >"$WORK_DIR/$name.log" 2>&1 &
    TERMINAL_PID=$!
    WINDOW=$(timeout 30 xdotool search --sync --name "^$name\$" 2>/dev/null | head -n1) || WINDOW=""
    if [[ -z $WINDOW ]]; then
        echo "SKIP: $name did not open a window here: $(tail -n 3 "$WORK_DIR/$name.log")"
        stop_terminal
        return 1
    fi
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null || xdotool windowfocus "$WINDOW" || true
    return 0
}

screenshot() { xwd -id "$WINDOW" -silent >"$WORK_DIR/shot.xwd"; }

# to_dice_roller NAME: Esc until the menu is there, then 5 and Enter.
to_dice_roller() {
    sleep 3 # the title, with time for the terminal's answers
    xdotool key Escape
    sleep 2
    xdotool type 5
    xdotool key Return
}

# to_menu: rolls no die and leaves the dice roller.
to_menu() {
    xdotool type 0
    xdotool key Return
    sleep 1
    xdotool type e
    xdotool key Return
}

# expect NAME MODE...: waits up to 30 s for the screenshot to pass terminal_image_pixels.py MODE...
expect() {
    local name=$1 tries=0
    shift
    until screenshot && python3 "$E2E_DIR/terminal_image_pixels.py" "$@" <"$WORK_DIR/shot.xwd" \
        >"$WORK_DIR/check.txt"; do
        ((tries++ < 60)) || fail "$name: $(cat "$WORK_DIR/check.txt")"
        sleep 0.5
    done
    echo "PASS: $name"
}

if command -v xterm >/dev/null; then
    if start xterm-vt340 xterm -ti vt340 -b 0 -fa Monospace -fs 12 -geometry 80x26 -title xterm-vt340 \
        -e "$WORK_DIR/run.sh"; then
        to_dice_roller
        # Sixel colours are percentages: within 2 of 255 on each channel.
        expect xterm-vt340 image 2 1 sixel
        to_menu
        expect xterm-vt340-back-at-the-menu gone
        stop_terminal
    fi
    if start xterm-default xterm -b 0 -fa Monospace -fs 12 -geometry 80x26 -title xterm-default \
        -e "$WORK_DIR/run.sh"; then
        to_dice_roller
        expect xterm-default cells
        stop_terminal
    fi
    # tmux inside a terminal that shows sixel: half blocks all the same.
    if command -v tmux >/dev/null &&
        start tmux-in-xterm xterm -ti vt340 -b 0 -fa Monospace -fs 12 -geometry 80x26 -title tmux-in-xterm \
            -e tmux -L "orvex-pixels-$$" -f "$WORK_DIR/tmux.conf" new-session "$WORK_DIR/run.sh"; then
        to_dice_roller
        expect tmux-in-xterm cells
        stop_terminal
    fi
else
    echo "SKIP: xterm is not installed"
fi

if command -v kitty >/dev/null; then
    if LIBGL_ALWAYS_SOFTWARE=1 start kitty kitty --config NONE -o window_padding_width=0 \
        -o remember_window_size=no -o initial_window_width=80c -o initial_window_height=26c -o font_size=12 \
        -T kitty "$WORK_DIR/run.sh"; then
        to_dice_roller
        expect kitty image 0 0
        to_menu
        expect kitty-back-at-the-menu gone
        stop_terminal
    fi
else
    echo "SKIP: kitty is not installed"
fi

if command -v st >/dev/null; then
    if start st st -g 80x26 -t st -e "$WORK_DIR/run.sh"; then
        to_dice_roller
        expect st cells
        stop_terminal
    fi
else
    echo "SKIP: st is not installed"
fi
echo "PASS: test_terminal_pixels.sh"
