# shellcheck shell=bash
# Sourced by every script of the tree (tools/, tools/test.d/, tools/windows/,
# fuzz/run-fuzzer.sh), for what they share:
#   root                 the checkout
#   jobs                 the jobs of a build or a test run: JOBS, or one a
#                        core; exported as JOBS, so the scripts a script
#                        starts take the same
#   fail MESSAGE         prints "FAIL: MESSAGE" to stderr and ends the script
#   ok MESSAGE           prints "ok: MESSAGE"
#   vmx_configure_build  configures build/, the build of the test command
#   vmx_npm_install      installs the browser suite's npm packages
#   vmx_fuzz_figures LOG prints the inputs a libFuzzer run tried and its rate
# It changes no folder and no shell option: each script keeps its own.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
export JOBS=$jobs

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
ok() { echo "ok: $*"; }

# build/ as the test command makes it and every stage that runs alone builds
# on: warnings as errors, with debug information. CMake keeps what the first
# configure of a folder chose, so every script configures it this one way;
# on a configured folder it takes a fraction of a second.
vmx_configure_build() {
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVELMORANDIX_WERROR=ON >/dev/null
}

# The browser suite's npm packages, as tests/web/package-lock.json pins them.
# Playwright drives the system's Chromium: it downloads no browser.
vmx_npm_install() {
    (cd "$root/tests/web" &&
        PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --prefer-offline --loglevel=error)
}

# vmx_fuzz_figures LOG: "INPUTS RATE", the inputs that a libFuzzer run tried
# and how many a second over the whole run, from the final statistics that
# -print_final_stats=1 writes into its LOG ("?" for a figure it lacks).
vmx_fuzz_figures() {
    local runs rate
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$1" | tail -n1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$1" | tail -n1)
    echo "${runs:-?} ${rate:-?}"
}
