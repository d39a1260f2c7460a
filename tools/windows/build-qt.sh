#!/usr/bin/env bash
# Builds Qt's qtbase from Debian's own qt6-base source package, the version
# that the Linux build uses, as static libraries for x86_64-w64-mingw32, and
# installs it into a cache outside every checkout. A later run with the same
# source version and the same options finds it there and builds nothing; two
# runs at once take turns on a lock. Prints the installed prefix as its last
# line.
# Usage: tools/windows/build-qt.sh [CACHE]   (default ~/.cache/velmorandix)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cache=${1:-${VELMORANDIX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmorandix}}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
toolchain=$root/cmake/mingw-w64-x86_64.cmake

# The same version as the host's Qt: its tools (moc, rcc, uic) build for the
# target, and they must match the target's libraries.
name=qt
label=Qt
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)

# What Debian's source needs, and what this program does without:
# - Debian strips wintab.h from the source: no tablet events;
# - the Windows platform plugin of 6.4.2 needs OpenGL and Direct2D on;
# - zlib, pcre2, harfbuzz, freetype and libpng are the bundled copies;
# - no network, SQL, D-Bus, printing, XML, concurrency, Vulkan, and no image
#   format plugins (the window icon is a PNG, which QtGui reads itself).
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
    -DFEATURE_static_runtime=ON
    -DFEATURE_optimize_size=ON
    "-DCMAKE_C_FLAGS=-ffunction-sections -fdata-sections"
    "-DCMAKE_CXX_FLAGS=-ffunction-sections -fdata-sections"
    -DFEATURE_tabletevent=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_libpng=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_network=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_ico=OFF
    -DFEATURE_sql_sqlite=OFF
)
source "$here/cache.sh"
vmx_cache_take

src=$cache/src/qt6-base-$version
if [[ ! -f $src/.complete ]]; then
    echo "==> Fetching Debian's qt6-base $version source" >&2
    "$here/fetch-source.sh" qt6-base "$version" "$cache/apt" "$src" >&2
    touch "$src/.complete"
fi

start=$(date +%s)
vmx_cache_build "$src"
end=$(date +%s)
printf '%s seconds on %s cores\n' "$((end - start))" "$jobs" >"$prefix/.build-time"
touch "$prefix/.complete"
echo "==> Qt built in $((end - start)) s on $jobs cores" >&2
echo "$prefix"
