#!/usr/bin/env bash
# Renders the window as it first appears, on a real X server (Xvfb): in
# English into docs/screenshot.png, for the README and the package's metainfo,
# and in each translation into docs/screenshot-LANG.png. The renderer,
# vmx_screenshot, is built here alone, in build/.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
cd "$root"
tools/deps.sh build test
vmx_configure_build
cmake --build build --parallel "$jobs" --target vmx_screenshot
mkdir -p docs
shot() { # shot OUTPUT LANGUAGE
    env -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 LANGUAGE="$2" VMX_XVFB_SCREEN=1024x768x24 \
        tools/with-xvfb.sh build/tools/vmx_screenshot "$1"
    echo "==> Wrote $1"
}
shot docs/screenshot.png ""
. tools/identity.sh
for lang in $(identity build LANGUAGES); do
    shot "docs/screenshot-$lang.png" "$lang"
done
