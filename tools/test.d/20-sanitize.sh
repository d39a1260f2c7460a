#!/usr/bin/env bash
# The whole test suite again, built with AddressSanitizer, UndefinedBehavior-
# Sanitizer and LeakSanitizer in build-asan/. Any sanitizer report fails the
# stage, also one from a child process whose exit status nobody checks.
# packages: sanitize
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
build=build-asan

flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
echo "==> Configuring $build/ (ASan, UBSan, LSan; warnings are errors)"
cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DVELMORANDIX_WERROR=ON >/dev/null

echo "==> Building $build/ with $jobs jobs"
cmake --build "$build" --parallel "$jobs"

# Reports go to files, so that one from any process is seen (clang's runtime
# writes the undefined-behaviour reports there too). The folder is
# open to all: some tests drop to an unprivileged user in a child.
logs="$root/$build/sanitizer-reports"
rm -rf "$logs"
mkdir -p "$logs"
chmod 1777 "$logs"
supp="$root/tools/sanitize/lsan.supp"
export ASAN_OPTIONS="log_path=$logs/asan:detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1:detect_invalid_pointer_pairs=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"

echo "==> Running the test suite under the sanitizers"
status=0
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" || status=$?

shopt -s nullglob
reports=("$logs"/*)
if ((${#reports[@]})); then
    for report in "${reports[@]}"; do
        echo "---- $(basename "$report")"
        cat "$report"
    done
    echo "error: ${#reports[@]} sanitizer report(s); none is allowed." >&2
    exit 1
fi
if ((status != 0)); then
    echo "error: the test suite failed under the sanitizers." >&2
    exit "$status"
fi
echo "==> No sanitizer report."
