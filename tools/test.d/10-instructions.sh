#!/usr/bin/env bash
# The start-up guard: the instructions that the window takes to its first
# frame (callgrind, offscreen) against those of the bare one-label window,
# with the fonts of a desktop installed as the benchmarks have them. Fails
# when the ratio passes 1.5, as it did when every control asked the font
# database for its font, printing both counts and the five functions that
# cost the window most. The programs are the start-up benchmark's probes,
# which build/ holds beside the tests.
# packages: bench
set -euo pipefail
. "$(dirname "$0")/../lib.sh"
cd "$root"

vmx_configure_build
cmake --build build --parallel "$jobs" --target vmx_bench_main_window vmx_bench_bare_window >/dev/null
echo "==> Counting the instructions to the first frame ($(fc-list | wc -l) fonts installed)"
tools/first-frame-instructions.sh build/bench build/first-frame-instructions 1.5
