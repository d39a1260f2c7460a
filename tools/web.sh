#!/usr/bin/env bash
# Builds the web page: the save library compiled to WebAssembly with Debian's
# Emscripten, and the static site made from the window's tables, into
# build-web/site/ (installs what is missing first). Any static host can serve
# that folder as it is.
#   tools/web.sh                 build
#   tools/web.sh --serve [--port N] [--host ADDRESS]
#                                build, then serve it over plain HTTP, gzipped
#                                as a static host does (tools/web/serve.mjs),
#                                on http://127.0.0.1:8080/ unless told
#                                otherwise; --host 0.0.0.0 for a phone on the
#                                same network
#   tools/web.sh --screenshots   build, then render docs/web-*.png: the
#                                page with a mouse and on touch screens
#                                (Playwright, from npm)
set -euo pipefail
. "$(dirname "$0")/lib.sh"
cd "$root"

usage() {
    echo "usage: tools/web.sh [--serve [--port N] [--host ADDRESS] | --screenshots]" >&2
    exit 2
}
serve=0
screenshots=0
port=8080
host=127.0.0.1
case "${1:-}" in
    "") ;;
    --serve) serve=1; shift ;;
    --screenshots) screenshots=1; shift; (($# == 0)) || usage ;;
    *) usage ;;
esac
while (($#)); do
    (($# >= 2)) || usage
    case "$1" in
        --port) [[ $2 =~ ^[0-9]+$ ]] || usage; port=$2 ;;
        --host) [[ -n $2 ]] || usage; host=$2 ;;
        *) usage ;;
    esac
    shift 2
done

echo "==> Checking the web page's dependencies"
tools/deps.sh web

# Debian's Emscripten runs its optimizer with Debian's acorn, which a Node.js
# from elsewhere finds only through NODE_PATH. Its system libraries come
# prebuilt, in a frozen cache of its own: nothing is built into EM_CACHE.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
unset EM_CACHE

echo "==> Configuring build-web/ (Emscripten)"
emcmake cmake -S web -B build-web -G Ninja -DVELMORANDIX_WERROR="${VELMORANDIX_WERROR:-OFF}" >/dev/null
echo "==> Building the module and the site with $jobs jobs"
cmake --build build-web --parallel "$jobs"
echo "==> The site is in build-web/site/"
(cd build-web/site && find . -type f -printf '%P\t%s bytes\n' | sort)

if ((screenshots)); then
    vmx_npm_install
    node tools/web/screenshot.mjs
fi

if ((serve)); then
    exec node tools/web/serve.mjs build-web/site --port "$port" --host "$host"
fi
