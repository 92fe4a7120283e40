#!/usr/bin/env bash
# Checks the C++ sources as they stand: each one as clang-format writes it
# with the repository's .clang-format (tables keep their own layout between
# "// clang-format off" and "// clang-format on"), and none over 400 lines.
# Formatting a file: clang-format -i FILE.
set -euo pipefail
cd "$(dirname "$0")/.."

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -d '' sources < <(git ls-files -z -- '*.cpp' '*.h')
else
    mapfile -d '' sources < <(find src tests fuzz bench -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
fi

clang-format --dry-run -Werror "${sources[@]}"

long=$(wc -l "${sources[@]}" | awk '$2 != "total" && $1 > 400 { print "  " $2 ": " $1 " lines" }')
if [[ -n $long ]]; then
    echo "source files over 400 lines:" >&2
    echo "$long" >&2
    exit 1
fi
