#!/usr/bin/env bash
# The Windows build, from Linux: installs what is missing (Debian packages),
# builds Qt and GoogleTest for Windows into the cache once, cross-compiles
# this tree into build-windows/, runs every Windows suite under Wine, checks
# the program's imports and version resource, makes the zip and the
# installer, and starts the zipped program from an empty folder to click
# Save, comparing the file with the one the Linux build writes.
# Usage: tools/windows.sh [--build-only]   (JOBS=N for the parallel jobs)
# --build-only: stop once the programs are built and checked.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
cd "$root"
build=$root/build-windows
exe=$build/app/velmorandix.exe

echo "==> Checking the packages of the Windows build"
tools/deps.sh build windows

qt=$(tools/windows/build-qt.sh | tail -n1)
gtest=$(tools/windows/build-gtest.sh | tail -n1)
[[ -f $qt/.build-time ]] && echo "==> Qt was built in $(cat "$qt/.build-time")"

echo "==> Configuring build-windows/ (warnings are errors)"
# CMake keeps the Qt it found first: a build made with another Qt (other
# options, another version) starts afresh.
grep -qsF "Qt6_DIR:PATH=$qt/" "$build/CMakeCache.txt" || rm -rf "$build"
# Code for size, each function and datum in a section of its own, which the
# programs' link drops where nothing uses it (as in the Qt it links).
cmake -S . -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    "-DVELMORANDIX_WINDOWS_PREFIXES=$qt;$gtest" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DVELMORANDIX_WERROR=ON \
    "-DCMAKE_CXX_FLAGS=-ffunction-sections -fdata-sections" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DVELMORANDIX_QT_SOURCE_VERSION="$(dpkg-query -W -f='${Version}' qt6-base-dev)" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/tools/windows/wine-run.sh" >/dev/null
. tools/identity.sh
version=$(identity "$build" VERSION)           # 1.0.0.0
version_text=$(identity "$build" VERSION_TEXT) # 1.00
zip=$build/velmorandix-$version-windows-x64.zip
installer=$build/velmorandix-$version-windows-x64.exe

echo "==> Building for Windows with $jobs jobs"
cmake --build "$build" --parallel "$jobs"

echo "--- The programs' imports and version resource"
# Windows' own DLLs, and the API sets that Windows 8 and later resolve itself.
allowed='^(advapi32|authz|comdlg32|d3d11|d3d9|dwmapi|dwrite|dxgi|gdi32|imm32|kernel32|msvcrt|netapi32|ole32|oleaut32|shcore|shell32|shlwapi|user32|userenv|uxtheme|version|winmm|ws2_32|wtsapi32|api-ms-win-[a-z0-9-]+)\.dll$'
for program in "$exe" "$build/cli/velmorandix-cli.exe"; do
    [[ -f $program ]] || continue
    imports=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort)
    echo "$(basename "$program"): $(tr '\n' ' ' <<<"$imports")"
    bad=$(grep -Ev "$allowed" <<<"$imports" || true)
    [[ -z $bad ]] || fail "$(basename "$program") imports DLLs that Windows does not have: $bad"
    ok "$(basename "$program") imports only Windows' own DLLs"
done
python3 tools/windows/check-version.py "$exe" "$version" "$version_text" "$(identity "$build" APP_NAME)"
ok "the version resource reads $version_text ($version) and names $(identity "$build" APP_NAME)"
for program in "$exe" "$build/cli/velmorandix-cli.exe"; do
    echo "$(basename "$program"): $(stat -c %s "$program") bytes"
done

[[ ${1:-} == --build-only ]] && exit 0

# A fresh Wine prefix and X server for this run, gone again at the end.
. tools/windows/wine-env.sh
scratch=$(mktemp -d)
cleanup() {
    vmx_wine_down
    rm -rf "$scratch"
}
trap cleanup EXIT
vmx_wine_up "$scratch" || fail "no Wine prefix"
echo "==> A fresh Wine prefix on $DISPLAY"

echo "==> Running the Windows suites under Wine"
# One Wine server for all of them: where none runs, each program starts one,
# and programs started side by side can race for it and fail before they run.
# Its services and desktop start here, away from the output that ctest reads.
wineserver -p
wine cmd /c exit </dev/null >/dev/null 2>&1
# An entry that timed out runs once more: a Wine program now and then stalls
# on its way out after it has passed (tests/CMakeLists.txt).
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 600 --repeat after-timeout:2
# Back to a server that ends with its last program, which the waits for the
# installer and the uninstaller below rely on.
wineserver -k

echo "==> Packages"
rm -f "$zip" "$installer"
(cd "$build" && cpack >/dev/null)
[[ -f $zip ]] || fail "cpack made no $zip"
[[ -f $installer ]] || fail "cpack made no $installer"
unzip -Z1 "$zip" | sort >"$scratch/zip.list"
printf '%s\n' GPL-3.txt LGPL-3.txt LICENSE.txt QT-NOTICE.txt README.txt velmorandix.exe velmorandix-cli.exe |
    sort >"$scratch/zip.expected"
diff -u "$scratch/zip.expected" "$scratch/zip.list" || fail "the zip holds other files"
ok "$(basename "$zip"): $(stat -c %s "$zip") bytes"
ok "$(basename "$installer"): $(stat -c %s "$installer") bytes"

echo "--- The installer: into Program Files with a Start-menu entry, and out again"
drive_c=$WINEPREFIX/drive_c
installed=$drive_c/Program\ Files/Velmorandix
shortcut=$drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Velmorandix/Velmorandix.lnk
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmorandix'
wine "$installer" /S && wineserver -w
(cd "$installed" && ls) | sort >"$scratch/installed.list"
(cat "$scratch/zip.expected"; echo Uninstall.exe) | sort | diff -u - "$scratch/installed.list" ||
    fail "Program Files\\Velmorandix holds other files"
[[ -f $shortcut ]] || fail "no Start-menu entry"
wine reg query "$uninstall_key" /v DisplayVersion 2>/dev/null | grep -qF "$version" ||
    fail "no uninstaller entry of version $version"
mkdir -p "$scratch/run-installed"
"$root/tools/windows/wine-run.sh" "$build/tests/vmx_start_and_save.exe" \
    'C:\Program Files\Velmorandix\velmorandix.exe' "$(winepath -w "$scratch/run-installed")" ||
    fail "the installed program did not show its window and save"
wine 'C:\Program Files\Velmorandix\Uninstall.exe' /S && wineserver -w
[[ ! -e $installed && ! -e $shortcut ]] || fail "the uninstaller left files behind"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstaller left its entry"
ok "the installer installs, the installed program saves, the uninstaller removes it all"

echo "--- The zipped program, started from an empty folder"
mkdir -p "$scratch/unzipped" "$scratch/run-windows" "$scratch/run-linux"
unzip -q "$zip" -d "$scratch/unzipped"
"$root/tools/windows/wine-run.sh" "$build/tests/vmx_start_and_save.exe" \
    "$(winepath -w "$scratch/unzipped/velmorandix.exe")" "$(winepath -w "$scratch/run-windows")" ||
    fail "the zipped program did not show its window and save"
[[ $(ls "$scratch/run-windows") == Doom.sav ]] || fail "the program wrote other files: $(ls "$scratch/run-windows")"

# The Linux build, started the same way: build/ as tools/test.sh made it, or
# made here when the stage runs alone.
linux=$root/build/app/velmorandix
vmx_configure_build
cmake --build "$root/build" --parallel "$jobs" --target velmorandix >/dev/null
# On an X server of its own, where no Wine window can come and go.
"$root/tools/with-xvfb.sh" "$root/tools/windows/linux-save.sh" "$linux" "$scratch/run-linux" ||
    fail "the Linux build did not show its window and save"
cmp "$scratch/run-windows/Doom.sav" "$scratch/run-linux/Doom.sav" ||
    fail "the Windows and the Linux program wrote different files"
cmp "$scratch/run-installed/Doom.sav" "$scratch/run-linux/Doom.sav" ||
    fail "the installed and the Linux program wrote different files"
ok "Save at start writes the same $(stat -c %s "$scratch/run-windows/Doom.sav") bytes as the Linux build"

echo "==> The Windows build passed."
