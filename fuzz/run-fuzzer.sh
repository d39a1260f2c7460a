#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time and fails on any finding.
# Usage: run-fuzzer.sh FUZZER SEEDS WORK [libFuzzer options...]
# SEEDS is the committed seed corpus (read only); WORK keeps the inputs found
# on the way (WORK/corpus), the log (WORK/fuzz.log) and any failing input
# (WORK/findings). VELMORANDIX_FUZZ_SECONDS sets the time (default 60).
set -uo pipefail
fuzzer=$1 seeds=$2 work=$3
shift 3
seconds=${VELMORANDIX_FUZZ_SECONDS:-60}
mkdir -p "$work/corpus" "$work/findings"
log=$work/fuzz.log

"$fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$work/findings/" "$@" \
    "$work/corpus" "$seeds" >"$log" 2>&1
status=$?

runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
echo "$(basename "$fuzzer"): ${runs:-?} inputs tried in ${seconds} s, exit status $status"
if ((status != 0)); then
    tail -n 60 "$log"
    echo "finding(s) in $work/findings:"
    ls -l "$work/findings"
    exit 1
fi
