#!/usr/bin/env bash
# Sets everything up, builds the program and starts it. On a machine where all
# is set up and built, it starts at once, and nothing of the build shows.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
binary=build/default/src/orvexvga
# Once configured, the build itself configures again when a CMake file changes.
if [[ ! -f build/default/build.ninja ]]; then
    cmake --preset default >/dev/null
fi
# The build's own look through the source folders takes longer than the program
# does to start: it runs only when a source, or a folder of them, is newer than
# the last build that went through (a file added or removed makes its folder
# newer). A stamp, not the program, marks it: a change that rebuilds nothing
# leaves the program as old as it was.
stamp=build/default/.built-for-run
if [[ ! -x $binary || ! -f $stamp || -n $(find src cmake CMakeLists.txt CMakePresets.json -newer "$stamp" -print -quit) ]]; then
    touch "$stamp.next"
    cmake --build --preset default --target orvexvga
    mv "$stamp.next" "$stamp"
fi
exec "$binary" "$@"
