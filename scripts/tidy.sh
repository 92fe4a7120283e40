#!/usr/bin/env bash
# Runs clang-tidy's small set (.clang-tidy) over the program's sources with the
# compile commands of a configured build (build/default unless told), and
# fails on anything it finds. The web page's own sources are left out: the
# host's build does not compile them. A clean run leaves a stamp in the build
# folder; while no source, header or setting is newer, it is not run again.
#     scripts/tidy.sh [BUILD_DIR] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
jobs=${2:-$(nproc)}
[[ -f $build/compile_commands.json ]] || { echo "no $build/compile_commands.json: configure the build first" >&2; exit 1; }
stamp=$build/tidy.passed
if [[ -f $stamp && -z $(find src cmake CMakeLists.txt .clang-tidy -newer "$stamp" -print -quit) ]]; then
    echo "clang-tidy: nothing changed since its last clean run"
    exit 0
fi
rm -f "$stamp"
run-clang-tidy -quiet -j "$jobs" -p "$build" "$PWD/src/(?!platform/browser/|app/browser/).*\\.cpp$"
touch "$stamp"
