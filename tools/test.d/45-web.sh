#!/usr/bin/env bash
# The web page: the site built with Emscripten (tools/web.sh, warnings as
# errors), then the browser suite (tests/web/): Playwright, pinned in
# tests/web/package-lock.json, driving Debian's Chromium headless against the
# site served on the loopback address, with velmorandix-cli for the bytes to
# expect, and axe-core for the accessibility audit.
# packages: web
set -euo pipefail
. "$(dirname "$0")/../lib.sh"
cd "$root"
build=$root/build

# The build that tools/test.sh made, or made here when the stage runs alone.
vmx_configure_build
cmake --build "$build" --parallel "$jobs" --target velmorandix-cli vmx_window_texts >/dev/null

VELMORANDIX_WERROR=ON tools/web.sh >/dev/null

# The page's PNG icons, made at build time: each a whole opaque PNG of its
# size in at most 256 colours.
for icon in icon-64:64 apple-touch-icon:180 icon-192:192 icon-512:512 icon-maskable-512:512; do
    python3 tools/check-icon.py "build-web/site/${icon%:*}.png" "${icon#*:}" palette
done
ok "the page's PNG icons are whole opaque palette PNGs of 64, 180, 192 and 512 pixels"

# A trial server as a user starts it: --port and --host reach the server
# (port 0 takes a free one, which it prints), which gzips as a static host.
echo "==> tools/web.sh --serve --port 0 --host 127.0.0.2"
serve_log=$(mktemp)
tools/web.sh --serve --port 0 --host 127.0.0.2 >"$serve_log" 2>&1 &
serve_pid=$!
trap 'kill "$serve_pid" 2>/dev/null || true; rm -f "$serve_log"' EXIT
address=
for _ in $(seq 600); do
    address=$(grep -o 'http://127\.0\.0\.2:[0-9]*/' "$serve_log" || true)
    [[ -n $address ]] && break
    kill -0 "$serve_pid" 2>/dev/null || break
    sleep 0.1
done
[[ -n $address && $address != *:0/ ]] || { cat "$serve_log"; fail "web.sh --serve did not serve on 127.0.0.2"; }
node -e 'require("http").get(process.argv[1], { headers: { "Accept-Encoding": "gzip" } },
    (r) => process.exit(r.statusCode === 200 && r.headers["content-encoding"] === "gzip" ? 0 : 1))' "$address" ||
    fail "$address did not come gzipped"
kill "$serve_pid"
wait "$serve_pid" 2>/dev/null || true
ok "web.sh --serve passes --port and --host on, and serves gzip"

echo "==> Installing the browser suite's npm packages (tests/web/package-lock.json)"
vmx_npm_install

echo "==> The browser suite, in headless Chromium"
workers=$((jobs < 2 ? 1 : 2))
cd tests/web
VMX_CLI=$build/cli/velmorandix-cli VMX_WINDOW_TEXTS=$build/tests/vmx_window_texts VMX_WEB_WORKERS=$workers npx --no-install playwright test
