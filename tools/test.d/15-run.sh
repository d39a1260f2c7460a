#!/usr/bin/env bash
# The run command as a user gives it, from a folder of their own: it builds
# both programs where the README says they are, --version needs no display,
# cpack can package what it built, and a file named without a folder is the
# one in the user's folder, which the editor is seen to read.
# packages: run
set -euo pipefail
. "$(dirname "$0")/../lib.sh"

scratch=$(mktemp -d)
app_pid=
watcher_pid=
cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null
    [[ -n $watcher_pid ]] && kill "$watcher_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
# The user's folder: neither the checkout nor the build folder.
cd "$scratch"
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)

echo "--- run.sh --version, without a display"
out=$("${no_display[@]}" "$root/tools/run.sh" --version) || fail "run.sh --version failed: $out"
. "$root/tools/identity.sh"
version=$(identity "$root/build-release" VERSION)           # 1.0.0.0
version_text=$(identity "$root/build-release" VERSION_TEXT) # 1.00
[[ $(tail -n1 <<<"$out") == "Velmorandix $version_text" ]] || fail "run.sh --version gave: $out"
ok "run.sh builds the editor and passes --version on to it"

echo "--- Both programs in build-release/, on the PATH as the README puts them"
for program in app/velmorandix cli/velmorandix-cli; do
    [[ -x $root/build-release/$program ]] || fail "run.sh built no build-release/$program"
done
shown=$(cd "$root" && export PATH="$PWD/build-release/app:$PWD/build-release/cli:$PATH" &&
    cd "$scratch" && "${no_display[@]}" velmorandix-cli --version && "${no_display[@]}" velmorandix --version)
[[ $shown == "velmorandix-cli $version_text"$'\n'"Velmorandix $version_text" ]] || fail "the programs on the PATH gave: $shown"
ok "build-release/app/velmorandix and build-release/cli/velmorandix-cli run from the PATH"

echo "--- cpack -G DEB in build-release/"
(cd "$root/build-release" && cpack -G DEB -B "$scratch/deb" >"$scratch/cpack.log" 2>&1) ||
    { cat "$scratch/cpack.log"; fail "cpack -G DEB failed in build-release/"; }
[[ -f $scratch/deb/velmorandix_${version}_$(dpkg --print-architecture).deb ]] || fail "cpack made no package"
ok "cpack -G DEB in build-release/ makes the package"

echo "--- run.sh FILE opens FILE in the user's folder"
mkdir -p "$scratch/home"
cd "$scratch/home"
head -c 8192 /dev/zero >"my save.sav"
inotifywait -e access --timeout 60 "my save.sav" 2>"$scratch/watch.log" >/dev/null &
watcher_pid=$!
until grep -q 'Watches established' "$scratch/watch.log"; do
    kill -0 "$watcher_pid" 2>/dev/null || { cat "$scratch/watch.log"; fail "inotifywait did not start"; }
    sleep 0.05
done
QT_QPA_PLATFORM=offscreen "$root/tools/run.sh" "my save.sav" >"$scratch/run.log" 2>&1 </dev/null &
app_pid=$!
status=0
wait "$watcher_pid" || status=$?
watcher_pid=
((status == 0)) || { cat "$scratch/run.log"; fail "the editor did not read ./my save.sav (inotifywait: $status)"; }
# run.sh ends in the editor itself, which is still running: its window is up.
kill "$app_pid" 2>/dev/null || { cat "$scratch/run.log"; fail "the editor ended after reading the file"; }
wait "$app_pid" 2>/dev/null || true
app_pid=
cmp -s "my save.sav" <(head -c 8192 /dev/zero) || fail "loading the file changed it"
ok "run.sh \"my save.sav\" from another folder loads the file there"
