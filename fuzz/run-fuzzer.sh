#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time and fails on any finding.
# Usage: run-fuzzer.sh FUZZER SEEDS WORK [libFuzzer options...]
# SEEDS is the committed seed corpus (read only); WORK keeps the inputs found
# on the way (WORK/corpus), the log (WORK/fuzz.log) and any failing input
# (WORK/findings). VELMORANDIX_FUZZ_SECONDS sets the time (default 60).
set -uo pipefail
. "$(dirname "$0")/../tools/lib.sh"
fuzzer=$1 seeds=$2 work=$3
shift 3
seconds=${VELMORANDIX_FUZZ_SECONDS:-60}
mkdir -p "$work/corpus" "$work/findings"
log=$work/fuzz.log
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# libFuzzer looks for leaks after every input that freed less than it took,
# which costs a scan of the heap: a small quarantine of freed memory keeps
# that scan short while use-after-free is still caught for recent frees.
export ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=16:detect_stack_use_after_return=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

"$fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$work/findings/" "$@" \
    "$work/corpus" "$seeds" >"$log" 2>&1
status=$?

read -r runs rate < <(vmx_fuzz_figures "$log")
echo "$(basename "$fuzzer"): $runs inputs tried in ${seconds} s ($rate a second on one core), exit status $status"
if ((status != 0)); then
    tail -n 60 "$log"
    echo "finding(s) in $work/findings:"
    ls -l "$work/findings"
    exit 1
fi
