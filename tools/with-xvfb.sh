#!/usr/bin/env bash
# with-xvfb.sh COMMAND...: runs COMMAND on an Xvfb X server of its own and
# gives back its exit status. The server picks a free display itself
# (-displayfd), so runs started at the same time never share or race for one,
# which xvfb-run -a can.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
dir=$(mktemp -d "${TMPDIR:-/tmp}/vmx-xvfb.XXXXXX")
server=
cleanup() {
    [[ -n "$server" ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$dir"
    return 0
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 "${VMX_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp \
    3>"$dir/display" 2>"$dir/log" &
server=$!
for _ in $(seq 200); do
    [[ -s "$dir/display" ]] && break
    kill -0 "$server" 2>/dev/null || { cat "$dir/log" >&2; fail "with-xvfb.sh: Xvfb did not start"; }
    sleep 0.05
done
display=$(tr -d '[:space:]' <"$dir/display")
[[ -n "$display" ]] || fail "with-xvfb.sh: Xvfb gave no display"
status=0
DISPLAY=:$display "$@" || status=$?
exit "$status"
