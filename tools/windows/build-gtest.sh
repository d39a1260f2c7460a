#!/usr/bin/env bash
# Builds GoogleTest from Debian's googletest source (/usr/src/googletest) as
# static libraries for x86_64-w64-mingw32 into the cache, once per source
# version and toolchain. Prints the installed prefix as its last line.
# Usage: tools/windows/build-gtest.sh [CACHE]
set -euo pipefail
. "$(dirname "$0")/../lib.sh"
here=$root/tools/windows
cache=${1:-${VELMORANDIX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmorandix}}
toolchain=$root/cmake/mingw-w64-x86_64.cmake
src=/usr/src/googletest

name=gtest
label=GoogleTest
version=$(dpkg-query -W -f='${Version}' googletest)
options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=OFF)
source "$here/cache.sh"
vmx_cache_take
vmx_cache_build "$src"
touch "$prefix/.complete"
echo "$prefix"
