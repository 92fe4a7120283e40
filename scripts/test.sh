#!/usr/bin/env bash
# Sets everything up, checks the sources' format and size, builds and runs
# every test: the plain build and the build under AddressSanitizer and
# UndefinedBehaviorSanitizer with every test, end to end included; the unit
# tests of the Release and Debug builds with GCC and of the Release,
# RelWithDebInfo and Debug builds with clang; the fuzz targets for a short,
# bounded time; the Debian package; and the web page in headless Chromium
# and in Firefox ESR.
#
# The builds run side by side, then the tests do; each step's output goes to
# build/ci/STEP.log, shown when the step fails, and the time of every step is
# listed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/check_sources.sh

jobs=$(nproc)
logs=build/ci
rm -rf "$logs"
mkdir -p "$logs"
# The plain build is RelWithDebInfo with GCC; these add the other build types
# and compilers.
extra_presets=(gcc-release gcc-debug clang-release clang-relwithdebinfo clang-debug)
all_presets=(default sanitize "${extra_presets[@]}" fuzz)

names=()
pids=()
failed=()

# started NAME COMMAND...: runs COMMAND in the background, its output and
# its time in the log of NAME.
started() {
    local name=$1
    shift
    (
        start=$EPOCHREALTIME
        status=0
        "$@" >"$logs/$name.log" 2>&1 || status=$?
        awk -v start="$start" -v end="$EPOCHREALTIME" 'BEGIN { print end - start }' >"$logs/$name.seconds"
        exit "$status"
    ) &
    names+=("$name")
    pids+=($!)
}

# finished: waits for every step started since the last call; lists those that failed.
finished() {
    local index
    for index in "${!pids[@]}"; do
        if ! wait "${pids[$index]}"; then
            failed+=("${names[$index]}")
        fi
    done
    names=()
    pids=()
}

report() {
    echo "Where the time went (seconds; the steps of a phase run side by side):"
    for seconds in "$logs"/*.seconds; do
        printf '  %6.1f  %s\n' "$(cat "$seconds")" "$(basename "$seconds" .seconds)"
    done | sort -rn
    for name in "${failed[@]}"; do
        echo "FAIL: $name ($logs/$name.log):" >&2
        tail -n 60 "$logs/$name.log" >&2
    done
    ((${#failed[@]} == 0))
}

# Each build is configured afresh, so that settings cached by an older tree
# (a maintainer address, the library folder, warnings as errors) cannot change
# what is built and tested; an unchanged configuration rebuilds nothing. The
# builds share the processors: none starts a job while the load is at their
# number.
build() {
    cmake --preset "$1" --fresh
    cmake --build --preset "$1" -- -j "$jobs" -l "$jobs"
}

# The web page's build needs the plain build's font tables.
build_default_and_page() {
    cmake --build --preset default -- -j "$jobs" -l "$jobs"
    scripts/web.sh --build-only
}

# clang-tidy needs only the plain build's compile commands, which its
# configuration writes.
if ! cmake --preset default --fresh >"$logs/configure-default.log" 2>&1; then
    cat "$logs/configure-default.log" >&2
    exit 1
fi
started build-default-and-page build_default_and_page
started tidy scripts/tidy.sh build/default "$(((jobs + 2) / 3))"
for preset in "${all_presets[@]:1}"; do
    started "build-$preset" build "$preset"
done
finished
if ((${#failed[@]} > 0)); then
    report
fi

# The builds are done and nothing below changes them (the package's build
# finds nothing to do), so the tests of every build run side by side.

# A third of the processors each for the plain build's tests, the sanitizer
# build's and the other builds' unit tests one build after the other; the
# fuzz targets, the package and the web page take what is left. More at once
# starves the end-to-end tests, which wait on what a terminal shows.
share=$(((jobs + 2) / 3))
unit_tests() {
    local preset
    for preset in "${extra_presets[@]}"; do
        echo "unit tests of $preset"
        ctest --preset "$preset" -j "$share"
    done
}
started tests-default ctest --preset default -j "$share" -LE alone
started tests-sanitize ctest --preset sanitize -j "$share" -LE alone
started unit-tests-of-the-other-builds unit_tests
started fuzz fuzz/run.sh build/fuzz
started package tests/package/test_package.sh build/default
web_tests() {
    tests/web/run.sh build/default build/web/page
    ORVEX_BROWSER=firefox tests/web/run.sh build/default build/web/page
}
started web web_tests
finished

# Tests that keep the whole machine busy, or need it quiet, run by themselves.
started tests-alone-default ctest --preset default -L alone
finished
started tests-alone-sanitize ctest --preset sanitize -L alone
finished
report
