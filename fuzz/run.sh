#!/usr/bin/env bash
# Runs each fuzz target for a short, bounded time from its seed corpus, the
# targets side by side, and fails on the first crash, hang or memory blow-up.
# Usage: fuzz/run.sh BUILD_DIR (ORVEX_FUZZ_SECONDS: how long each target
# mutates its inputs, 15 s unless told).
set -euo pipefail
build=${1:?usage: fuzz/run.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
seconds=${ORVEX_FUZZ_SECONDS:-15}
targets=(reader line_input font keys terminal_replies)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts="$build/fuzz/artifacts"
mkdir -p "$artifacts"

for target in "${targets[@]}"; do
    cp -r "$here/corpus/$target" "$work/$target"
done
# Too big to keep in the repository: a megabyte of double quotes.
head -c 1048576 /dev/zero | tr '\0' '"' >"$work/reader/megabyte-of-quotes"

# fuzz TARGET: every seed once at full size (the megabyte included), then short
# mutated inputs, which run fast enough to cover the rules in the time given.
fuzz() {
    local target=$1 fuzzer="$build/fuzz/fuzz_$1" dictionary=()
    [[ -f $here/$target.dict ]] && dictionary=(-dict="$here/$target.dict")
    "$fuzzer" -rss_limit_mb=512 -timeout=10 -artifact_prefix="$artifacts/$target-" "$work/$target"/* &&
        "$fuzzer" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=512 -timeout=10 "${dictionary[@]}" \
            -artifact_prefix="$artifacts/$target-" -print_final_stats=1 "$work/$target"
}

pids=()
for target in "${targets[@]}"; do
    fuzz "$target" >"$work/$target.log" 2>&1 &
    pids+=($!)
done
failed=()
for index in "${!targets[@]}"; do
    if ! wait "${pids[$index]}"; then
        failed+=("${targets[$index]}")
    fi
done
for target in "${targets[@]}"; do
    echo "fuzz_$target: $(grep -E '^(stat::number_of_executed_units|Done)' "$work/$target.log" | tr '\n' ' ')"
done
for target in "${failed[@]}"; do
    echo "FAIL: fuzz_$target (its input is in $artifacts)" >&2
    tail -n 40 "$work/$target.log" >&2
done
((${#failed[@]} == 0))
