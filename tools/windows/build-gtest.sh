#!/usr/bin/env bash
# Builds GoogleTest from Debian's googletest source (/usr/src/googletest) as
# static libraries for x86_64-w64-mingw32 into the cache, once per source
# version and toolchain. Prints the installed prefix as its last line.
# Usage: tools/windows/build-gtest.sh [CACHE]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cache=${1:-${VELMORANDIX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmorandix}}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
toolchain=$root/cmake/mingw-w64-x86_64.cmake
src=/usr/src/googletest

version=$(dpkg-query -W -f='${Version}' googletest)
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=OFF)
key=$( { echo "$version"; echo "$compiler"; printf '%s\n' "${options[@]}"; cat "$toolchain"; } |
    sha256sum | cut -c1-12)
prefix=$cache/gtest-$version-mingw64-$key
mkdir -p "$cache"

exec 9>"$cache/gtest.lock"
flock 9
if [[ -f $prefix/.complete ]]; then
    echo "==> GoogleTest $version for Windows: reusing $prefix" >&2
    echo "$prefix"
    exit 0
fi
build=$cache/gtest-build-$key
rm -rf "$build" "$prefix"
echo "==> Building GoogleTest $version for Windows into $prefix" >&2
log=$cache/gtest-build-$key.log
{
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}"
    cmake --build "$build" --parallel "$jobs"
    cmake --install "$build"
} >"$log" 2>&1 || { tail -n 40 "$log" >&2; echo "error: the GoogleTest build failed; see $log" >&2; exit 1; }
rm -rf "$build"
touch "$prefix/.complete"
echo "$prefix"
