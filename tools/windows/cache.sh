# Sourced by build-qt.sh and build-gtest.sh, which set name (the cache entry's
# name), label, version, options, toolchain, cache and jobs first.

# Sets key and prefix from the source version, the compiler, the options and
# the toolchain file; takes the entry's lock, held until the script ends, so
# that two runs at once take turns; and where the entry is complete, prints
# its prefix and ends the script.
vmx_cache_take() {
    local compiler
    compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
    key=$( { echo "$version"; echo "$compiler"; printf '%s\n' "${options[@]}"; cat "$toolchain"; } |
        sha256sum | cut -c1-12)
    prefix=$cache/$name-$version-mingw64-$key
    mkdir -p "$cache"
    exec 9>"$cache/$name.lock"
    flock 9
    if [[ -f $prefix/.complete ]]; then
        echo "==> $label $version for Windows: reusing $prefix" >&2
        echo "$prefix"
        exit 0
    fi
}

# vmx_cache_build SOURCE: configures, builds and installs SOURCE into prefix
# with the options, its output in a log beside the entry, and marks the entry
# complete.
vmx_cache_build() {
    local build=$cache/$name-build-$key log=$cache/$name-build-$key.log
    rm -rf "$build" "$prefix"
    echo "==> Building $label $version for Windows into $prefix with $jobs jobs (log: $log)" >&2
    {
        cmake -S "$1" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}"
        cmake --build "$build" --parallel "$jobs"
        cmake --install "$build"
    } >"$log" 2>&1 || { tail -n 60 "$log" >&2; echo "error: the $label build failed; see $log" >&2; exit 1; }
    rm -rf "$build"
}
