#!/usr/bin/env bash
# Sets everything up, checks the sources' format and size, builds and runs
# every test: the plain build, the build under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz targets for a short, bounded time, and
# the Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/check_sources.sh

jobs=$(nproc)

cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs" -LE e2e

if [[ -f fuzz/CMakeLists.txt ]]; then
    cmake --preset fuzz
    cmake --build --preset fuzz -j "$jobs"
    fuzz/run.sh build/fuzz
fi

if ! tests/package/test_package.sh build/default; then
    echo "FAIL: the Debian package test (tests/package/test_package.sh build/default)" >&2
    exit 1
fi
