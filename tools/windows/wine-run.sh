#!/bin/sh
# Runs a Windows program under Wine: the emulator through which CTest starts
# every program of the Windows build. tools/windows.sh sets WINEPREFIX (a
# fresh prefix for each run) and DISPLAY (an Xvfb server).
# Wine's own chatter off; no offer to download Mono or Gecko.
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec wine "$@"
