#!/usr/bin/env bash
# Over ssh the tones go to the terminal the player sits at: as DECPS notes
# where the terminal plays them (here one that names itself mintty), as the
# bell for a refused key where it does not (an xterm), and not at all to the
# terminal when the program runs where its player is.
set -euo pipefail
program=$(realpath "${1:?usage: test_terminal_notes.sh path/to/orvexvga}")
here=$(dirname "$0")
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan.supp:print_suppressions=0"
for kind in notes bell local; do
    python3 "$here/terminal_notes.py" "$program" "$kind"
done
echo "PASS: $(basename "$0")"
