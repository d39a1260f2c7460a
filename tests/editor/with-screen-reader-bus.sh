#!/usr/bin/env bash
# with-screen-reader-bus.sh COMMAND...: runs COMMAND on a session bus of its
# own, with the accessibility bus that screen readers listen on (AT-SPI)
# started there, and Qt told to talk to it as it does while a screen reader
# runs. The buses' sockets go into a folder of this run's own, so that runs
# side by side never share one.
set -euo pipefail
if [[ -z "${VMX_SCREEN_READER_BUS:-}" ]]; then
    dir=$(mktemp -d "${TMPDIR:-/tmp}/vmx-a11y.XXXXXX")
    trap 'rm -rf "$dir"' EXIT
    status=0
    XDG_RUNTIME_DIR=$dir VMX_SCREEN_READER_BUS=1 dbus-run-session -- "$0" "$@" || status=$?
    exit "$status"
fi
# Started on demand, as a screen reader's first call starts it.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$@"
