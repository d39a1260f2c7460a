#!/usr/bin/env bash
# Desktop integration: the icon, the install tree, the desktop entry and the
# metainfo, the Windows version resource, and the Debian package, which
# lintian must pass without an error or a warning, and which must install
# into a scratch root, list its manual pages in man -k, start the way its
# desktop entry says, and leave nothing behind when it is purged. Beside it,
# the web page's zip, which must hold the built site and nothing else.
# packages: package web
set -euo pipefail
. "$(dirname "$0")/../lib.sh"
cd "$root"
build=$root/build
id=org.velmorandix.Velmorandix

# has FILE LINE: FILE holds LINE as a whole line, leaving out indentation.
# grep reads to the end (no -q), so that sed never writes into a closed pipe,
# which pipefail would count as a failure.
has() { sed 's/^ *//' "$1" | grep -xF -- "$2" >/dev/null || fail "$(basename "$1") lacks the line: $2"; }

# The build that tools/test.sh made, or made here when the stage runs alone.
vmx_configure_build
cmake --build "$build" --parallel "$jobs" >/dev/null
. tools/identity.sh
web=$(identity "$build" WEB_ADDRESS)
version=$(identity "$build" VERSION)           # 1.0.0.0
version_text=$(identity "$build" VERSION_TEXT) # 1.00
author=$(identity "$build" AUTHOR)
release_date=$(identity "$build" RELEASE_DATE)
read -ra languages <<<"$(identity "$build" LANGUAGES)"

scratch=$(mktemp -d)
app_pid=
cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

# What an install holds, every file and link (directories aside).
expected=$scratch/expected
{
    echo usr/games/velmorandix
    echo usr/games/velmorandix-cli
    echo "usr/share/applications/$id.desktop"
    echo usr/share/doc/velmorandix/changelog.gz
    echo usr/share/doc/velmorandix/copyright
    [[ -f docs/screenshot.png ]] && echo usr/share/doc/velmorandix/screenshot.png
    echo "usr/share/icons/hicolor/64x64/apps/$id.png"
    echo "usr/share/icons/hicolor/scalable/apps/$id.svg"
    echo usr/share/man/man6/velmorandix.6.gz
    echo usr/share/man/man6/velmorandix-cli.6.gz
    echo "usr/share/metainfo/$id.metainfo.xml"
} | sort >"$expected"
# files_in DIR: the files and links under DIR, relative to it.
files_in() { (cd "$1" && find . ! -type d | sed 's|^\./||' | sort); }

echo "--- The icon"
# One 64 x 64 image in 24-bit colour, and a whole PNG.
python3 tools/check-icon.py data/icons/velmorandix-64.png
ok "data/icons/velmorandix-64.png is 64 x 64, 8-bit RGB"

echo "--- Install into a scratch DESTDIR"
tree=$scratch/tree
DESTDIR=$tree cmake --install "$build" --prefix /usr >/dev/null
diff -u "$expected" <(files_in "$tree") || fail "the install tree holds other files"
cmp data/icons/velmorandix-64.png "$tree/usr/share/icons/hicolor/64x64/apps/$id.png"
cmp data/icons/velmorandix.svg "$tree/usr/share/icons/hicolor/scalable/apps/$id.svg"
ok "the install tree holds exactly the $(wc -l <"$expected") files"

desktop=$tree/usr/share/applications/$id.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[[ -z $out ]] || fail "desktop-file-validate has remarks: $out"
for line in Type=Application Name=Velmorandix "Icon=$id" "Exec=velmorandix %f" \
    Terminal=false "Categories=Game;"; do
    has "$desktop" "$line"
done
grep -q '^Comment=.' "$desktop" || fail "the desktop entry has no comment"
# Each translation of the window has its desktop entry keys too.
for lang in "${languages[@]}"; do
    for key in Name GenericName Comment Keywords; do
        grep -q "^$key\[$lang\]=." "$desktop" || fail "the desktop entry has no $key[$lang]"
    done
done
ok "desktop-file-validate accepts the desktop entry"

metainfo=$tree/usr/share/metainfo/$id.metainfo.xml
# validate-tree also checks that the launchable desktop entry and the icon exist.
out=$(appstreamcli validate-tree --no-net --pedantic "$tree" 2>&1) ||
    fail "appstreamcli: $out"
echo "$out"
! grep -Eq '^ *[EW]:' <<<"$out" || fail "appstreamcli reports errors or warnings"
for line in "<id>$id</id>" "<name>Velmorandix</name>" \
    "<project_license>MIT</project_license>" \
    "<developer_name>$author</developer_name>" \
    "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "<url type=\"homepage\">$web</url>" \
    "<image>$web/screenshot.png</image>" \
    "<release version=\"$version\" date=\"$release_date\">" \
    "<p>The first release, Velmorandix $version_text.</p>"; do
    has "$metainfo" "$line"
done
for lang in "${languages[@]}"; do
    for tag in summary p li caption; do
        grep -q "<$tag xml:lang=\"$lang\">" "$metainfo" || fail "the metainfo has no <$tag> in $lang"
    done
done
ok "appstreamcli accepts the metainfo"

echo "--- The Windows version resource"
rc=$build/packaging/velmorandix.rc
for line in "FILEVERSION ${version//./,}" "PRODUCTVERSION ${version//./,}" \
    "VALUE \"FileVersion\", \"$version_text\"" "VALUE \"ProductVersion\", \"$version_text\"" \
    'VALUE "ProductName", "Velmorandix"' 'VALUE "InternalName", "Velmorandix"' \
    'VALUE "FileDescription", "Velmorandix"' \
    "1 ICON \"$root/data/icons/velmorandix.ico\""; do
    has "$rc" "$line"
done
# A resource compiler must take it as it is, icon included. llvm-rc reads a
# leading "/" as the start of an option ("/check/..." would be /C, the code
# page), so the input file comes after "--".
llvm-rc-14 -no-preprocess -fo "$scratch/velmorandix.res" -- "$rc"
ok "the version resource holds $version_text / ${version//./,} and compiles"

echo "--- The Debian package"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/deb" >/dev/null
deb=$scratch/deb/velmorandix_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "cpack made no $deb"
dpkg-deb --info "$deb"
[[ $(dpkg-deb --field "$deb" Package) == velmorandix ]] || fail "package name"
[[ $(dpkg-deb --field "$deb" Version) == "$version" ]] || fail "package version"
[[ $(dpkg-deb --field "$deb" Section) == games ]] || fail "package section"
[[ $(dpkg-deb --field "$deb" Homepage) == "$web" ]] || fail "package homepage"
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6 (>=' ||
    fail "the dependencies were not derived from the executable"
dpkg-deb --contents "$deb"
diff -u "$expected" <(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' |
    sed 's|^\./||' | sort) || fail "the package holds other files"
# apt would install it here with what is installed already.
apt-get --simulate install "$deb" >"$scratch/apt.log" 2>&1 ||
    { cat "$scratch/apt.log"; fail "apt cannot install the package"; }
grep -q '^Inst velmorandix ' "$scratch/apt.log" || fail "apt would not install it"
ok "cpack made $(basename "$deb")"

# Every tag lintian knows is shown, down to the pedantic ones; an error or a
# warning fails the stage.
lintian_status=0
lintian --info --display-level '>=pedantic' --display-experimental --tag-display-limit 0 \
    --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 || lintian_status=$?
grep -v -e '^N:' -e 'running with root privileges' "$scratch/lintian.log" || true
((lintian_status == 0)) || fail "lintian reports errors or warnings"
ok "lintian reports no error and no warning"

# The changelog's newest entry is this version, of the metainfo's release date.
changelog=$scratch/changelog
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/velmorandix/changelog.gz | gzip -dc >"$changelog"
[[ $(dpkg-parsechangelog -l "$changelog" -S Version) == "$version" ]] || fail "the changelog's newest version"
released=$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)
grep -qF "<release version=\"$version\" date=\"$released\">" "$metainfo" ||
    fail "the changelog dates $version $released, the metainfo otherwise"
ok "the changelog's newest entry is $version of $released"

# The changelog and the licence cannot take the author from the build: they
# are checked against it.
[[ $(dpkg-parsechangelog -l packaging/changelog -S Maintainer) == "$author <"*">" ]] ||
    fail "packaging/changelog's newest entry is not by $author"
grep -qx "Copyright (c) [0-9]* $author" LICENSE || fail "LICENSE does not name $author"
ok "the changelog and the licence name $author"

echo "--- Install the package into a scratch root, start it, purge it"
# The scratch root has its own empty dpkg database; the libraries the
# dependencies name are the ones on this machine, so they are not checked here.
sysroot=$scratch/root
mkdir -p "$sysroot/var/lib/dpkg/info" "$sysroot/var/lib/dpkg/updates"
touch "$sysroot/var/lib/dpkg/status"
dpkg --root="$sysroot" --force-depends --install "$deb" 2>"$scratch/dpkg.log" ||
    { cat "$scratch/dpkg.log"; fail "dpkg --install"; }
dpkg-query --admindir="$sysroot/var/lib/dpkg" -W -f='${Status}\n' velmorandix |
    grep -qx 'install ok installed' || fail "the package is not installed"
diff -u "$expected" <(files_in "$sysroot" | grep -v '^var/lib/dpkg/') ||
    fail "the installed package holds other files"
ok "installed into $sysroot"

# man -k finds both pages once mandb has indexed them, as man-db's trigger
# does on an install; the index goes again before the purge.
man=$sysroot/usr/share/man
mandb -q "$man"
apropos=$(man -M "$man" -k velmorandix | sed 's/ *- .*//' | sort | tr '\n' ' ')
[[ $apropos == "velmorandix (6) velmorandix-cli (6) " ]] || fail "man -k velmorandix lists: $apropos"
rm -rf "$man/index.db" "$man"/cat[0-9]*
ok "man -k velmorandix lists velmorandix(6) and velmorandix-cli(6)"

# Start it the way the desktop entry says, from the installed executable. A
# launcher puts the chosen file in place of %f, as one argument whatever it
# holds, and leaves %f out when there is none.
exec_line=$(sed -n 's/^Exec=//p' "$sysroot/usr/share/applications/$id.desktop")
read -ra exec_words <<<"$exec_line"
# launch_for [FILE]: the command the launcher runs, into the array launch.
launch_for() {
    launch=()
    local word
    for word in "${exec_words[@]}"; do
        if [[ $word != %f ]]; then
            launch+=("$word")
        elif (($# > 0)); then
            launch+=("$1")
        fi
    done
}
launch_for
[[ $(PATH=$sysroot/usr/games:$PATH command -v "${launch[0]}") == "$sysroot/usr/games/velmorandix" ]] ||
    fail "Exec=$exec_line does not name the installed program"
PATH=$sysroot/usr/games:$PATH QT_QPA_PLATFORM=offscreen "${launch[@]}" \
    >"$scratch/app.log" 2>&1 </dev/null &
app_pid=$!
sleep 2
kill -0 "$app_pid" 2>/dev/null || { cat "$scratch/app.log"; fail "Exec=$exec_line did not keep running"; }
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=
ok "Exec=$exec_line without a file starts the program, which runs until stopped"

# With a file, the program opens and reads it at start, as Load does: seen in
# its own system calls, traced from the start.
save="$scratch/my saves/Doom.sav"
mkdir -p "$(dirname "$save")"
head -c 8192 /dev/zero >"$save"
launch_for "$save"
trace=$scratch/strace.log
PATH=$sysroot/usr/games:$PATH QT_QPA_PLATFORM=offscreen \
    strace -f -qq -e trace=openat,read,pread64 -o "$trace" "${launch[@]}" \
    >"$scratch/app.log" 2>&1 </dev/null &
tracer_pid=$!
# opened_and_read: the trace shows the file opened and bytes read from it.
opened_and_read() {
    awk -v path="$save" '
        index($0, "openat(AT_FDCWD, \"" path "\", ") && $NF ~ /^[0-9]+$/ { fd = $NF; next }
        fd != "" && $2 ~ ("^(read|pread64)\\(" fd ",") && $NF ~ /^[1-9][0-9]*$/ { found = 1; exit }
        END { exit !found }' "$trace" 2>/dev/null
}
for ((i = 0; i < 300; i++)); do
    [[ -s $trace ]] && app_pid=$(awk 'NR == 1 { print $1; exit }' "$trace")
    opened_and_read && break
    kill -0 "$tracer_pid" 2>/dev/null || break
    sleep 0.1
done
opened_and_read || { cat "$scratch/app.log"; fail "Exec=$exec_line with a file did not read it"; }
# The program that read it is still running: the window is up.
kill "$app_pid" 2>/dev/null || { cat "$scratch/app.log"; fail "the program ended after reading the file"; }
wait "$tracer_pid" 2>/dev/null || true
app_pid=
cmp -s "$save" <(head -c 8192 /dev/zero) || fail "loading the file changed it"
ok "Exec=$exec_line with a file starts the program, which loads that file"

# The companion needs Qt Core alone and no display.
cli=$sysroot/usr/games/velmorandix-cli
! objdump -p "$cli" | grep -E 'NEEDED +libQt6(Gui|Widgets)' || fail "velmorandix-cli links a GUI module"
cli_version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$cli" --version) ||
    fail "velmorandix-cli --version failed"
[[ $cli_version == "velmorandix-cli $version_text" ]] || fail "velmorandix-cli --version gave: $cli_version"
head -c 8192 /dev/zero >"$scratch/zero.sav"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$cli" show "$scratch/zero.sav" --json |
    python3 -c 'import json, sys; assert len(json.load(sys.stdin)["slots"]) == 4' ||
    fail "velmorandix-cli show failed without a display"
ok "the installed velmorandix-cli runs without a display, on Qt Core alone"

dpkg --root="$sysroot" --purge velmorandix >/dev/null
dpkg-query --admindir="$sysroot/var/lib/dpkg" -W velmorandix >/dev/null 2>&1 &&
    fail "the package is still known to dpkg"
left=$(cd "$sysroot" && find . -mindepth 1 ! -path './var' ! -path './var/lib' \
    ! -path './var/lib/dpkg' ! -path './var/lib/dpkg/*')
[[ -z $left ]] || fail "the purge left: $left"
ok "the purge leaves nothing behind"

echo "--- The web page's zip"
# The site as tools/web.sh builds it, then the zip of it beside the packages.
VELMORANDIX_WERROR=ON tools/web.sh >/dev/null
site=$root/build-web/site
cmake --build "$build" --target web_zip >/dev/null
zip=$build/velmorandix-$version-web.zip
[[ -f $zip ]] || fail "the web_zip target made no $zip"
# Every file of the site at the zip's root, byte for byte, and nothing more;
# each entry dated the release day, rw-r--r--, and with no extra field, where
# a zip tool keeps the owner and the access and change times.
python3 - "$zip" "$site" "$release_date" <<'EOF' || fail "$(basename "$zip") is not the site"
import os, sys, zipfile
zip_path, site, release_date = sys.argv[1:]
day = tuple(int(part) for part in release_date.split('-')) + (0, 0, 0)
files = sorted(os.path.relpath(os.path.join(d, f), site).replace(os.sep, '/')
               for d, _, fs in os.walk(site) for f in fs)
with zipfile.ZipFile(zip_path) as z:
    assert z.testzip() is None, 'a damaged entry'
    names = sorted(z.namelist())
    assert names == files, f'entries {names}, site {files}'
    for entry in z.infolist():
        assert entry.date_time == day, f'{entry.filename} is dated {entry.date_time}'
        mode = entry.external_attr >> 16
        assert mode == 0o100644, f'{entry.filename} has the mode {mode:o}'
        assert not entry.extra, f'{entry.filename} has the extra fields {entry.extra.hex()}'
    for name in files:
        assert z.read(name) == open(os.path.join(site, name), 'rb').read(), f'{name} differs'
EOF
ok "$(basename "$zip") holds the $(find "$site" -type f | wc -l) files of build-web/site/ at its root, dated $release_date"
# The same site makes the same zip however its files were last written or
# read: written anew, then two seconds on, when their times would differ, a
# zip, which reads them, and another.
cp "$zip" "$scratch/web.zip"
find "$site" -type f -exec touch -m {} +
sleep 2
for _ in 1 2; do
    cmake --build "$build" --target web_zip >/dev/null
    cmp -s "$zip" "$scratch/web.zip" || fail "the same site made another zip"
done
ok "the same site makes the same zip, its files written anew and read"
