#!/usr/bin/env bash
# The whole test suite again, built with AddressSanitizer, UndefinedBehavior-
# Sanitizer and LeakSanitizer in build-asan/. Any sanitizer report fails the
# stage, also one from a child process whose exit status nobody checks.
# packages: sanitize
set -euo pipefail
. "$(dirname "$0")/../lib.sh"
cd "$root"
build=build-asan

flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
echo "==> Configuring $build/ (ASan, UBSan, LSan; warnings are errors)"
cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=g++ \
    -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DVELMORANDIX_WERROR=ON >/dev/null

echo "==> Building $build/ with $jobs jobs"
cmake --build "$build" --parallel "$jobs"

# Address and leak reports go to files, so that one from any process is seen;
# the folder is open to all, since some tests drop to an unprivileged user in
# a child. Undefined-behaviour reports only go to stderr, which the ctest log
# holds for every test and every child.
logs="$root/$build/sanitizer-reports"
rm -rf "$logs"
mkdir -p "$logs"
chmod 1777 "$logs"
supp="$root/tools/sanitize/lsan.supp"
export ASAN_OPTIONS="log_path=$logs/asan:detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:detect_invalid_pointer_pairs=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"

echo "==> Running the test suite under the sanitizers"
# The verbose log keeps every test's output, passed or failed, children's
# included; the console gets the summary and the output of failed tests.
log="$build/ctest.log"
status=0
ctest --test-dir "$build" -V --parallel "$jobs" >"$log" 2>&1 || status=$?
grep -E '^ *[0-9]+/[0-9]+ Test +#|tests passed|^Total Test time' "$log" || true
if ((status != 0)); then
    for n in $(sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#([0-9]+):.*(Failed|Exception|Timeout|Not Run).*/\1/p' "$log"); do
        echo "---- output of test #$n"
        grep -E "^$n: " "$log" | tail -n 200
    done
fi

shopt -s nullglob
reports=("$logs"/*)
if grep -nE 'runtime error:|ERROR: (Address|Leak)Sanitizer|SUMMARY: [A-Za-z]+Sanitizer' "$log"; then
    echo "error: sanitizer report(s) in the test output; none is allowed." >&2
    exit 1
fi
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
