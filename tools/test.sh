#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs
# every test. Extra stages (tools/test.d/*.sh) run after the main suite, each
# with the same JOBS.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
cd "$root"

stage_sets=()
for stage in tools/test.d/*.sh; do
    [[ -e "$stage" ]] || continue
    sets=$(sed -n 's/^# packages: //p' "$stage")
    stage_sets+=($sets)
done

echo "==> Checking build and test dependencies"
tools/deps.sh build test "${stage_sets[@]}"

echo "==> Configuring build/ (warnings are errors)"
vmx_configure_build

echo "==> Building with $jobs jobs"
cmake --build build --parallel "$jobs"

echo "==> Running the test suite"
ctest --test-dir build --output-on-failure --parallel "$jobs"

for stage in tools/test.d/*.sh; do
    [[ -e "$stage" ]] || continue
    echo "==> Stage $(basename "$stage" .sh)"
    bash "$stage"
done

echo "==> All tests passed."
