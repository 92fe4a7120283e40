#!/usr/bin/env bash
# --help and --version print on standard output and end with status 0; where
# their output cannot be written they say so and end with status 1.
source "$(dirname "$0")/lib.sh"

for option in --help --version; do
    status=0
    "$ORVEX_BINARY" "$option" >"$WORK_DIR/out" 2>"$WORK_DIR/err" || status=$?
    [[ $status == 0 && -s $WORK_DIR/out && ! -s $WORK_DIR/err ]] ||
        fail "$option: status $status, error output [$(cat "$WORK_DIR/err")]"
    if [[ -w /dev/full ]]; then
        status=0
        "$ORVEX_BINARY" "$option" >/dev/full 2>"$WORK_DIR/err" || status=$?
        [[ $status == 1 ]] || fail "$option >/dev/full: status $status"
        [[ $(cat "$WORK_DIR/err") == "orvexvga: cannot write to standard output: no space left on device" ]] ||
            fail "$option >/dev/full said [$(cat "$WORK_DIR/err")]"
    else
        echo "SKIP: no /dev/full here for $option" >&2
    fi
done
pass
