#!/usr/bin/env bash
# Runs the X error filter's probe on a virtual display of its own.
set -euo pipefail

PROBE=${1:?usage: test_x11_error_filter.sh path/to/orvex_x11_error_probe}
WORK_DIR=$(mktemp -d)
DISPLAY_PID=""

cleanup() {
    if [[ -n $DISPLAY_PID ]]; then
        kill "$DISPLAY_PID" 2>/dev/null || true
    fi
    rm -rf "$WORK_DIR"
}
trap cleanup EXIT

command -v Xvfb >/dev/null || { echo "FAIL: Xvfb is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
exec 3>"$WORK_DIR/display"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
DISPLAY_PID=$!
for _ in $(seq 100); do
    [[ -s $WORK_DIR/display ]] && break
    sleep 0.1
done
[[ -s $WORK_DIR/display ]] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n1 "$WORK_DIR/display")" "$PROBE"
