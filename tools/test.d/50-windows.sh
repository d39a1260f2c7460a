#!/usr/bin/env bash
# The Windows build: cross-compiled from this tree with mingw-w64 against a
# static Qt (built once into ~/.cache/velmorandix/), every suite run under
# Wine, the zip and the installer made, the zipped program started.
# packages: windows
set -euo pipefail
. "$(dirname "$0")/../lib.sh"
exec "$root/tools/windows.sh"
