#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it; arguments go to
# the editor (a save file to open, Qt options).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc 2>/dev/null || echo 2)

echo "==> Checking build dependencies"
tools/deps.sh build

echo "==> Configuring build-release/"
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORANDIX_TESTS=OFF >/dev/null

echo "==> Building the editor with $jobs jobs"
cmake --build build-release --parallel "$jobs" --target velmorandix

echo "==> Starting Velmorandix"
exec build-release/app/velmorandix "$@"
