#!/usr/bin/env bash
# Runs each fuzz target for a short, bounded time from its seed corpus and
# fails on the first crash, hang or memory blow-up. Usage: fuzz/run.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: fuzz/run.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
seconds=${ORVEX_FUZZ_SECONDS:-20}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts="$build/fuzz/artifacts"
mkdir -p "$artifacts"

cp -r "$here/corpus/reader" "$work/reader"
cp -r "$here/corpus/line_input" "$work/line_input"
cp -r "$here/corpus/font" "$work/font"
# Too big to keep in the repository: a megabyte of double quotes.
head -c 1048576 /dev/zero | tr '\0' '"' >"$work/reader/megabyte-of-quotes"

for target in reader line_input font; do
    fuzzer="$build/fuzz/fuzz_$target"
    # Every seed once at full size (the megabyte included), then short mutated inputs, which run
    # fast enough to cover the item rules in the time given.
    echo "running the $target seeds"
    "$fuzzer" -rss_limit_mb=512 -timeout=10 -artifact_prefix="$artifacts/$target-" "$work/$target"/*
    echo "fuzzing $target for ${seconds}s"
    "$fuzzer" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=512 -timeout=10 \
        -artifact_prefix="$artifacts/$target-" -print_final_stats=1 "$work/$target"
done
