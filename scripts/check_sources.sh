#!/usr/bin/env bash
# Checks the sources as they stand: each C++ file as clang-format writes it
# with the repository's .clang-format (tables keep their own layout between
# "// clang-format off" and "// clang-format on"), none over 400 lines, and
# the shell scripts clean of shellcheck's warnings and errors (.shellcheckrc
# lets it follow the files they source).
# Formatting a file: clang-format -i FILE.
set -euo pipefail
cd "$(dirname "$0")/.."

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -d '' sources < <(git ls-files -z -- '*.cpp' '*.h')
    mapfile -d '' scripts < <(git ls-files -z -- '*.sh' .ci/run)
else
    mapfile -d '' sources < <(find src tests fuzz bench -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
    mapfile -d '' scripts < <(find scripts tests fuzz bench packaging .ci -type f -name '*.sh' -print0; printf '%s\0' .ci/run)
fi

clang-format --dry-run -Werror "${sources[@]}"

long=$(wc -l "${sources[@]}" | awk '$2 != "total" && $1 > 400 { print "  " $2 ": " $1 " lines" }')
if [[ -n $long ]]; then
    echo "source files over 400 lines:" >&2
    echo "$long" >&2
    exit 1
fi

shellcheck --severity=warning "${scripts[@]}"
