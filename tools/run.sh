#!/usr/bin/env bash
# Installs what is missing, builds the editor and velmorandix-cli into
# build-release/ (with their manual pages, so that cpack can package the tree)
# and starts the editor; arguments go to the editor (a save file to open, Qt
# options). It runs in the folder it was started from, so that a file named
# without a folder is looked for there.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build=$root/build-release

echo "==> Checking build dependencies"
"$root/tools/deps.sh" build

echo "==> Configuring build-release/"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORANDIX_TESTS=OFF >/dev/null

echo "==> Building velmorandix and velmorandix-cli with $jobs jobs"
cmake --build "$build" --parallel "$jobs"

echo "==> Starting Velmorandix"
exec "$build/app/velmorandix" "$@"
