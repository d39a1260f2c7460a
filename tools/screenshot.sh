#!/usr/bin/env bash
# Renders the window as it first appears into docs/screenshot.png, on a real
# X server (Xvfb), for the README and the package's metainfo.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/deps.sh build test
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target vmx_screenshot
mkdir -p docs
xvfb-run -a -s "-screen 0 1024x768x24" build/tools/vmx_screenshot docs/screenshot.png
echo "==> Wrote docs/screenshot.png"
