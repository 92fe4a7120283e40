#!/usr/bin/env bash
# The terminal's replies to the program's queries split in two, with gaps of
# 0.3 s and 1 s between the pieces, at the title and at a prompt: never typed,
# never taken for the Esc key (see split_replies.py).
set -euo pipefail
ORVEX_BINARY=$(realpath "${1:?usage: test_split_replies.sh path/to/orvexvga}")
E2E_DIR=$(cd "$(dirname "$0")" && pwd)
# In a sanitizer build: leaks that are the sound library's own are not the program's.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$E2E_DIR/lsan.supp:print_suppressions=0"
python3 "$E2E_DIR/split_replies.py" "$ORVEX_BINARY"
echo "PASS: $(basename "$0")"
