#!/usr/bin/env bash
# Sets everything up, checks the sources' format and size, builds and runs
# every test: the plain build, the build under AddressSanitizer and
# UndefinedBehaviorSanitizer, the unit tests of the Release, RelWithDebInfo
# and Debug builds with GCC and with clang, the fuzz targets for a short,
# bounded time, the Debian package, and the web page in headless Chromium
# and Firefox ESR.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/check_sources.sh

jobs=$(nproc)

# Each build is configured afresh, so that settings cached by an older tree
# (a maintainer address, the library folder, warnings as errors) cannot change
# what is built and tested; an unchanged configuration rebuilds nothing.
cmake --preset default --fresh
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

cmake --preset sanitize --fresh
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs" -LE e2e

# Every build type with both compilers, warnings as errors; the end-to-end
# tests ran above and are left out here.
for preset in gcc-release gcc-relwithdebinfo gcc-debug clang-release clang-relwithdebinfo clang-debug; do
    cmake --preset "$preset" --fresh
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done

if [[ -f fuzz/CMakeLists.txt ]]; then
    cmake --preset fuzz --fresh
    cmake --build --preset fuzz -j "$jobs"
    fuzz/run.sh build/fuzz
fi

if ! tests/package/test_package.sh build/default; then
    echo "FAIL: the Debian package test (tests/package/test_package.sh build/default)" >&2
    exit 1
fi

scripts/web.sh --build-only
tests/web/run.sh build/default build/web/page
ORVEX_BROWSER=firefox tests/web/run.sh build/default build/web/page
