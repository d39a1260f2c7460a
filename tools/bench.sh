#!/usr/bin/env bash
# Builds the benchmarks in release mode (build-bench/), runs every one of them
# and prints one table: each figure, its floor, the ratio, the target and
# whether it is met, then the Windows build's start-up under Wine beside a
# bare window (VMX_BENCH_WINDOWS=0 leaves it out), and the web page's figures
# in headless Chromium, on a desktop and a first visit on a phone's profile,
# with the weight of each of its files (VMX_BENCH_WEB=0 leaves them out). Takes a few minutes; the
# raw output of each benchmark is kept in build-bench/bench-run/.
#
# The start-up figures are taken with the fonts of a desktop installed (the
# font packages of tools/packages/bench.list), since fontconfig goes through
# them at every start; the table's heading names them.
#
# tools/bench.sh --profile only counts, under callgrind, the instructions
# that the program and the bare window take to their first frame (offscreen),
# which is stable on a busy machine, and leaves the profiles for
# callgrind_annotate in build-bench/bench-run/. JOBS=N sets the build's jobs.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
cd "$root"
runs=${VMX_BENCH_RUNS:-25} # start-up runs of each program, on each platform

echo "==> Checking build and benchmark dependencies"
tools/deps.sh build bench

echo "==> Configuring build-bench/ (release)"
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORANDIX_BENCH=ON \
    -DVELMORANDIX_TESTS=OFF >/dev/null
echo "==> Building with $jobs jobs"
cmake --build build-bench --parallel "$jobs"

bin=build-bench/bench
out=build-bench/bench-run
rm -rf "$out"
mkdir -p "$out/files"
rows=$out/rows.tsv
: >"$rows"

# Reads and writes run in a regular folder on the disk that holds the work
# tree, each write there in a fresh tick of the file timestamp clock (as a
# user's save is, so that fsync commits the inode's new times); the core's
# writes run once more on tmpfs, back to back, where fsync is nearly free.
# The fonts the start-up figures are taken with.
fonts="$(fc-list | wc -l) fonts in $(fc-list : family | sort -u | wc -l) families; packages:"
while read -r pkg _; do
    [[ $pkg == fonts-* ]] && fonts+=" $pkg $(dpkg-query -W -f='${Version}' "$pkg" 2>/dev/null || echo '(missing)')"
done < <(cat tools/packages/build.list tools/packages/bench.list)

if [[ "${1:-}" == --profile ]]; then
    echo
    echo "Fonts: $fonts"
    exec tools/first-frame-instructions.sh "$bin" "$out"
fi

tmpfs=
cleanup() {
    [[ -n "$tmpfs" ]] && rm -rf "$tmpfs"
    return 0
}
trap cleanup EXIT
if [[ "$(stat -f -c %T /dev/shm 2>/dev/null)" == tmpfs ]]; then
    tmpfs=$(mktemp -d /dev/shm/vmx-bench.XXXXXX)
fi

echo "==> Core: ReadSaveFile and WriteSaveFile beside the bare system calls (about a minute)"
VMX_BENCH_DIR=$out/files VMX_BENCH_TMPFS=$tmpfs "$bin/vmx_bench_core" 2>"$out/core.log" >>"$rows"

if [[ -x "$bin/vmx_bench_main_window" ]]; then
    echo "==> Start-up, offscreen: $runs runs of each program, interleaved"
    QT_QPA_PLATFORM=offscreen "$bin/vmx_bench_startup" --runs "$runs" --label offscreen \
        --log "$out/startup-offscreen.log" "$bin/vmx_bench_main_window" "$bin/vmx_bench_bare_window" \
        2>"$out/startup-offscreen.txt" >>"$rows"

    echo "==> Start-up, on one Xvfb X server: $runs runs of each program, interleaved"
    QT_QPA_PLATFORM=xcb tools/with-xvfb.sh "$bin/vmx_bench_startup" --runs "$runs" --label Xvfb \
        --log "$out/startup-xvfb.log" "$bin/vmx_bench_main_window" "$bin/vmx_bench_bare_window" \
        2>"$out/startup-xvfb.txt" >>"$rows"

    echo "==> Instructions to the first frame, offscreen (callgrind)"
    tools/first-frame-instructions.sh "$bin" "$out/instructions" >"$out/instructions.txt"
    awk -F'\t' '$1 == "program" { m = $2 } $1 == "bare" { b = $2 }
        END { printf "ROW\tinstructions to first frame, offscreen\t%d\tinstr\tbare window, one label\t%d\t1.50\n", m, b }' \
        "$out/instructions/instructions.tsv" >>"$rows"

    echo "==> Load and Save in the window, offscreen"
    QT_QPA_PLATFORM=offscreen VMX_BENCH_DIR=$out/files "$bin/vmx_bench_window" 2>"$out/window.log" >>"$rows"
else
    echo "==> The editor is not built yet: no start-up or window benchmarks"
fi

# The web page in headless Chromium: the site's weight, navigation to the
# window painted beside a bare one-label page, on a desktop and on a phone's
# profile (first paint and the window ready), and the Load click to the
# values shown (VMX_BENCH_WEB=0 leaves it out).
if [[ "${VMX_BENCH_WEB:-1}" != 0 ]]; then
    echo "==> The web page (tools/web.sh)"
    tools/web.sh >"$out/web-build.log" 2>&1 || { tail -n 30 "$out/web-build.log"; exit 1; }
    cmake --build build-bench --target velmorandix-cli >/dev/null
    vmx_npm_install
    echo "==> The web page in Chromium: $runs navigations of each page, interleaved, and $runs Loads"
    VMX_CLI=build-bench/cli/velmorandix-cli node bench/web_bench.mjs build-web/site "$runs" "$out" >>"$rows"
fi

# The Windows build under Wine: the program and a bare one-label window built
# with the same static Qt, started in turn from an empty folder, each timed
# to its first visible window, with its peak working set once shown. These
# are Wine's figures on this machine, not Windows'.
windows_runs=${VMX_BENCH_WINDOWS_RUNS:-10}
if [[ "${VMX_BENCH_WINDOWS:-1}" != 0 ]]; then
    echo "==> The Windows build (tools/windows.sh --build-only)"
    tools/windows.sh --build-only >"$out/windows-build.log" 2>&1 ||
        { tail -n 30 "$out/windows-build.log"; exit 1; }
    . tools/windows/wine-env.sh
    wine_scratch=$(mktemp -d)
    trap 'vmx_wine_down; rm -rf "$wine_scratch"; cleanup' EXIT
    vmx_wine_up "$wine_scratch"
    echo "==> Start-up under Wine: $windows_runs runs of each program, interleaved"
    win=build-windows
    driver=$win/tests/vmx_start_and_save.exe
    mkdir -p "$wine_scratch/run"
    : >"$out/startup-wine.txt"
    for ((i = 0; i < windows_runs; i++)); do
        for program in app/velmorandix tests/vmx_bare_window; do
            echo "$program $(tools/windows/wine-run.sh "$driver" --start-only "$(winepath -w "$win/$program.exe")" \
                "$(winepath -w "$wine_scratch/run")")" >>"$out/startup-wine.txt"
        done
    done
    awk '
    function median(list, n,    i, j, t) {
        for (i = 2; i <= n; i++) for (j = i; j > 1 && list[j - 1] > list[j]; j--) { t = list[j]; list[j] = list[j - 1]; list[j - 1] = t }
        return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
    }
    {
        split($2, a, "="); split($3, b, "=")
        if ($1 == "app/velmorandix") { ms[++m] = a[2]; kb[m] = b[2] } else { bms[++n] = a[2]; bkb[n] = b[2] }
    }
    END {
        printf "ROW\tstart-up to the window shown, Wine\t%d\tns\tbare window, one label\t%d\t1.10\n", median(ms, m) * 1e6, median(bms, n) * 1e6
        printf "ROW\tpeak working set, Wine\t%d\tKiB\tbare window, one label\t%d\t1.10\n", median(kb, m), median(bkb, n)
    }' "$out/startup-wine.txt" >>"$rows"
    windows_size="velmorandix.exe: $(stat -c %s "$win/app/velmorandix.exe") bytes, the bare window $(stat -c %s "$win/tests/vmx_bare_window.exe");"
    windows_size+=" the zip $(stat -c %s "$win"/velmorandix-*-windows-x64.zip 2>/dev/null || echo "(not made yet)") bytes"
fi

echo
echo "Velmorandix benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores" \
    "($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'))"
echo "disk: $(findmnt -n -o FSTYPE -T "$out/files") at $out/files${tmpfs:+; tmpfs: $tmpfs}; medians throughout"
echo "fonts: $fonts"
echo
awk -F'\t' '
function show(v, unit) {
    if (unit == "KiB") return sprintf("%.1f MiB", v / 1024)
    if (unit == "instr") return sprintf("%.1f M", v / 1e6)
    if (v >= 1e6) return sprintf("%.2f ms", v / 1e6)
    if (v >= 1e3) return sprintf("%.2f µs", v / 1e3)
    return sprintf("%.0f ns", v)
}
BEGIN {
    print "| Figure | Measured | Floor | Floor measured | Ratio | Target | Met |"
    print "|---|---:|---|---:|---:|---:|:---:|"
}
$1 == "ROW" {
    ratio = $3 / $6
    printf "| %s | %s | %s | %s | %.3f | %.2f | %s |\n", $2, show($3, $4), $5, show($6, $4), ratio, $7,
        ratio <= $7 + 0 ? "yes" : "**no**"
}' "$rows"
if [[ -f "$out/web-weight.md" ]]; then
    echo
    echo "The web page's files (build-web/site/):"
    echo
    cat "$out/web-weight.md"
fi
if [[ -n ${windows_size:-} ]]; then
    echo
    echo "Windows build: $windows_size. Wine figures are Wine's on this machine, not Windows'."
fi
