#!/usr/bin/env bash
# Builds the libFuzzer targets in build-fuzz/ (clang, with the project
# instrumented for coverage, AddressSanitizer and UndefinedBehaviorSanitizer),
# fuzzes each for VELMORANDIX_FUZZ_SECONDS (60 by default) and fails on any
# finding. Prints the inputs that each fuzzer tried, and its rate.
# packages: fuzz
set -euo pipefail
. "$(dirname "$0")/../lib.sh"
cd "$root"
build=build-fuzz

echo "==> Configuring $build/ (libFuzzer, ASan, UBSan; warnings are errors)"
cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DVELMORANDIX_FUZZ=ON -DVELMORANDIX_TESTS=OFF -DVELMORANDIX_WERROR=ON >/dev/null

echo "==> Building the fuzzers with $jobs jobs"
cmake --build "$build" --parallel "$jobs" --target vmx_fuzzers

echo "==> Fuzzing, ${VELMORANDIX_FUZZ_SECONDS:-60} s each"
status=0
ctest --test-dir "$build/fuzz" -L fuzz --output-on-failure --parallel "$jobs" || status=$?

# Each fuzzer is one process on one core; the rate is libFuzzer's own, over
# the whole run.
echo "==> Inputs tried, and how many a second"
for log in "$build"/fuzz/*/fuzz.log; do
    name=$(basename "$(dirname "$log")")
    read -r runs rate < <(vmx_fuzz_figures "$log")
    printf '  %-12s %12s inputs %8s a second\n' "$name" "$runs" "$rate"
done
exit "$status"
