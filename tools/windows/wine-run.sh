#!/usr/bin/env bash
# Runs a Windows program under Wine: the emulator through which CTest starts
# every program of the Windows build. tools/windows.sh sets WINEPREFIX (a
# fresh prefix for each run, with the fonts and the desktop the suites
# expect) and DISPLAY (an Xvfb server); without a prefix, Wine would take the
# user's own ~/.wine.
. "$(dirname "$0")/../lib.sh"
[[ -n ${WINEPREFIX:-} ]] || fail "wine-run.sh: no WINEPREFIX; tools/windows.sh runs the Windows suites in a prefix of their own"
# Wine's own chatter off; no offer to download Mono or Gecko.
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# VMX_FILE_SIZE_LIMIT=BYTES: no file of the program may grow past BYTES; a
# write beyond fails (SIGXFSZ ignored), as on a full disk. The Wine server,
# which opens the files, is started first if none runs, outside the limit.
if [[ -n ${VMX_FILE_SIZE_LIMIT:-} ]]; then
    wineserver -p 5 2>/dev/null || true
    trap '' XFSZ
    exec prlimit --fsize="$VMX_FILE_SIZE_LIMIT" wine "$@"
fi
exec wine "$@"
