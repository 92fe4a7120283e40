#!/usr/bin/env bash
# Every way of showing the graphics screens at every size in every look, each
# through the title, the menu, an entry section, the dice roller and the exit,
# on a pseudo-terminal that answers as a terminal of that kind (see
# combinations.py); the cases run side by side.
set -euo pipefail
ORVEX_BINARY=$(realpath "${1:?usage: test_combinations.sh path/to/orvexvga}")
E2E_DIR=$(cd "$(dirname "$0")" && pwd)
# In a sanitizer build: leaks that are the sound library's own are not the program's.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$E2E_DIR/lsan.supp:print_suppressions=0"
python3 "$E2E_DIR/combinations.py" "$ORVEX_BINARY"
echo "PASS: $(basename "$0")"
