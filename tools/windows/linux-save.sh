#!/usr/bin/env bash
# linux-save.sh PROGRAM FOLDER: starts the Linux program in FOLDER on the
# current X server, clicks Save once its window shows and waits for the file
# it writes there (Doom.sav). The window is looked for again until it shows,
# since a search can meet windows that close while it runs, and Save is
# clicked again until the file is there: a click before the window takes
# input is lost, and a second Save writes the same bytes.
set -euo pipefail
. "$(dirname "$0")/../lib.sh"
program=$1
folder=$2
(cd "$folder" && QT_QPA_PLATFORM=xcb exec "$program") >"$folder.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true' EXIT
window=
for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name '^Velmorandix$' 2>/dev/null | head -n1) || true
    [[ -n $window ]] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
[[ -n $window ]] || { cat "$folder.log" >&2; fail "linux-save.sh: the program showed no window"; }
for try in $(seq 100); do
    # The middle of the Save button: 6960 + 735 / 2 and 120 + 375 / 2 twips, at 15 a pixel.
    (( try % 10 == 1 )) && xdotool mousemove --window "$window" 488 20 click 1 2>/dev/null
    [[ -s $folder/Doom.sav ]] && exit 0
    sleep 0.1
done
fail "linux-save.sh: Save wrote no file"
