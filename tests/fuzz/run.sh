#!/usr/bin/env bash
# Runs every fuzzer of a fuzz build (-DKORVEL_FUZZ=ON) for a bounded time and
# fails on any finding (a crash, a sanitizer report, a property that does not
# hold, a leak, a hang).
#
#   tests/fuzz/run.sh BUILD_DIR [SECONDS_EACH] [AT_ONCE]
#
# SECONDS_EACH defaults to 20, AT_ONCE (fuzzers running side by side) to 2.
# Each fuzzer starts from its seeds in tests/fuzz/corpus/<name> and keeps what
# it finds new in BUILD_DIR/fuzz-work/corpus-<name> (the seeds in the tree are
# never changed); a finding is written to BUILD_DIR/fuzz-work/findings-<name>/
# and can be replayed with BUILD_DIR/fuzz/fuzz_<name> FILE.
set -uo pipefail
build=${1:?usage: $0 BUILD_DIR [SECONDS_EACH] [AT_ONCE]}
seconds=${2:-20}
at_once=${3:-2}
here=$(cd "$(dirname "$0")" && pwd)
work="$build/fuzz-work"
mkdir -p "$work"

run_one() {
    local name=$1
    local corpus="$work/corpus-$name" findings="$work/findings-$name" log="$work/$name.log"
    mkdir -p "$corpus" "$findings"
    if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=4096 -print_final_stats=1 -artifact_prefix="$findings/" \
        "$corpus" "$here/corpus/$name" >"$log" 2>&1; then
        local runs
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz_$name: ${runs:-?} inputs in ${seconds} s, no finding"
    else
        echo "fuzz_$name: FINDING (log $log, input in $findings/):"
        grep -E "property does not hold|ERROR|SUMMARY|runtime error" "$log" | head -20
        return 1
    fi
}

names=()
for f in "$here"/fuzz_*.cpp; do
    n=$(basename "$f" .cpp)
    names+=("${n#fuzz_}")
done

failed=0
running=0
for name in "${names[@]}"; do
    run_one "$name" &
    running=$((running + 1))
    if [ "$running" -ge "$at_once" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
exit $failed
