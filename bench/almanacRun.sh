#!/usr/bin/env bash
# Times the reports printed instead of a map round-robin (bench/roundRobin.cpp),
# whole runs beside a bare start: --tonight for one night at Berlin (handed to
# nocta-display, which reads the zones), --events for a year in UT (kept by the
# static program) and on Berlin's clock.
#
# Usage: bench/almanacRun.sh [BUILD_DIR] [ROUNDS]   (default build-bench, 200 rounds)
# BASELINE=path/to/an/other/nocta adds that program's --tonight at Berlin to
# the same rounds, for a "before" figure (its nocta-display beside it).
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$repo/build-bench}"
rounds="${2:-200}"

if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOCTA_BENCH=ON >/dev/null
fi
cmake --build "$build" --target nocta roundRobin bareStart >/dev/null
nocta="$(cd "$build" && pwd)/nocta"
harness="$(cd "$build" && pwd)/bench/roundRobin"
bare="$(cd "$build" && pwd)/bench/bareStart"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$repo/NOCTA.DAT" "$repo/CONSTELLATIONS.DAT" "$repo/BOUNDARIES.DAT" "$repo/PLACES.DAT" "$work/"
cd "$work"

t=$'\t'
joined() { local IFS=$'\t'; echo "$*"; }
{
    echo "bare${t}-${t}-${t}$bare"
    echo "tonight${t}-${t}-${t}$(joined "$nocta" --place=Berlin --tonight --date=2027-01-03)"
    echo "tonightTsv${t}-${t}-${t}$(joined "$nocta" --place=Berlin --tonight --date=2027-01-03 --tsv)"
    echo "eventsUt${t}-${t}-${t}$(joined "$nocta" --events=2027)"
    echo "eventsBerlin${t}-${t}-${t}$(joined "$nocta" --events=2027 --place=Berlin)"
    if [[ -n "${BASELINE:-}" ]]; then
        echo "tonightBefore${t}-${t}-${t}$(joined "$(realpath "$BASELINE")" --place=Berlin --tonight --date=2027-01-03)"
    fi
} >commands

"$harness" 1 0 commands >/dev/null
"$harness" "$rounds" 5 commands >medians

median() { awk -v name="$1" -v column="$2" '$1 == name { print $column }' medians; }
for column in 2 5; do
    what=$([[ $column == 2 ]] && echo wall || echo cpu)
    awk -v what="$what" -v bare="$(median bare $column)" -v t="$(median tonight $column)" \
        -v tt="$(median tonightTsv $column)" -v eu="$(median eventsUt $column)" \
        -v eb="$(median eventsBerlin $column)" 'BEGIN {
        printf "%s: bare start %.3f ms\n", what, bare / 1e6
        printf "%s: --tonight at Berlin, one night %.2f ms (tsv %.2f ms; target <= 10 ms) %s\n",
            what, t / 1e6, tt / 1e6, t <= 10e6 ? "met" : "missed"
        printf "%s: --events for a year, UT %.2f ms, on Berlin'\''s clock %.2f ms (target <= 200 ms) %s\n",
            what, eu / 1e6, eb / 1e6, (eu <= 200e6 && eb <= 200e6) ? "met" : "missed"
    }'
    if [[ -n "${BASELINE:-}" ]]; then
        awk -v what="$what" -v b="$(median tonightBefore $column)" \
            'BEGIN { printf "%s: --tonight at Berlin with the baseline %.2f ms\n", what, b / 1e6 }'
    fi
done
