#!/usr/bin/env bash
# first-frame-instructions.sh BIN_DIR OUT_DIR [LIMIT]
# Counts under callgrind, offscreen, the instructions that the start-up
# benchmark's two programs in BIN_DIR (vmx_bench_main_window, the program as
# app/ starts it, and vmx_bench_bare_window, a one-label window) take from
# the start of the process to their first frame, which each ends at. Prints
# both counts, their ratio, and the five functions that cost the program most
# beyond what they cost the bare window (inclusive costs), and leaves the
# profiles in OUT_DIR for callgrind_annotate. With LIMIT, fails when the
# ratio passes it. A count, unlike a time, stays put on a busy machine; it
# does follow the fonts installed, which fontconfig goes through at start-up.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
[[ $# -ge 2 ]] || { echo "usage: $0 BIN_DIR OUT_DIR [LIMIT]" >&2; exit 2; }
bin=$1 out=$2 limit=${3:-}
mkdir -p "$out"
tab=$'\t'

count() { # count PROGRAM: runs it under callgrind and prints its instruction count
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.$1" \
        "$bin/vmx_bench_$1_window" >"$out/callgrind.$1.out" 2>"$out/callgrind.$1.log" ||
        { cat "$out/callgrind.$1.log" >&2; echo "error: vmx_bench_$1_window failed under callgrind" >&2; exit 1; }
    sed -n 's/.*Collected : //p' "$out/callgrind.$1.log"
}
# Each function's inclusive cost, "cost<TAB>name", the name without its file
# and object, so that the two programs' own functions match too; recursion's
# extra entries ('2 and on) and the frames above main are left out.
costs() {
    callgrind_annotate --inclusive=yes --threshold=100 "$out/callgrind.$1" |
        sed -nE 's/^ *([0-9,]+) +\( *[0-9.]+%\) +(.*) \[[^]]*\]$/\1\t\2/p' |
        awk -F'\t' '{ gsub(",", "", $1); sub(/^[^:]*:/, "", $2); print $1 "\t" $2 }' |
        grep -vE "'[0-9]+\$|$tab(main|\(below main\)|__libc_start_main.*|_start|0x[0-9a-f]+)\$" || true
}

main=$(count main)
bare=$(count bare)
costs main >"$out/costs.main"
costs bare >"$out/costs.bare"
printf 'program\t%s\nbare\t%s\n' "$main" "$bare" >"$out/instructions.tsv"

awk -v m="$main" -v b="$bare" -v limit="$limit" 'BEGIN {
    printf "Instructions to the first frame, offscreen: program %.1f M, bare window %.1f M, ratio %.3f", m / 1e6, b / 1e6, m / b
    if (limit != "") printf " (at most %.2f)", limit
    printf "\n"
}'
echo "The five functions that cost the program most beyond the bare window (inclusive):"
awk -F'\t' 'NR == FNR { bare[$2] = $1; next }
    { printf "%.0f\t%.1f\t%.1f\t%s\n", $1 - bare[$2], $1 / 1e6, bare[$2] / 1e6, $2 }' \
    "$out/costs.bare" "$out/costs.main" | sort -t"$tab" -k1,1nr |
    awk -F'\t' 'NR <= 5 { printf "  %8.1f M beyond, %8.1f M in the program, %8.1f M in the bare window: %s\n", $1 / 1e6, $2, $3, $4 }'
echo "Profiles: callgrind_annotate --inclusive=yes $out/callgrind.main (and .bare)"

[[ -z $limit ]] && exit 0
if awk -v m="$main" -v b="$bare" -v limit="$limit" 'BEGIN { exit !(m / b > limit) }'; then
    fail "the program takes more than $limit times the bare window's instructions to its first frame"
fi
