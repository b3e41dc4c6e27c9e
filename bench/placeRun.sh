#!/usr/bin/env bash
# Times the maps of a run seen from a place round-robin (bench/roundRobin.cpp):
# each further zenith map with its horizon beside each further map of the same
# width without a place, the one-map run of each beside a bare start, and the
# first map facing south.
#
# Usage: bench/placeRun.sh [BUILD_DIR] [ROUNDS]   (default build-bench, 300 rounds)
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$repo/build-bench}"
rounds="${2:-300}"

if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOCTA_BENCH=ON >/dev/null
fi
cmake --build "$build" --target nocta roundRobin bareStart >/dev/null
nocta="$(cd "$build" && pwd)/nocta"
harness="$(cd "$build" && pwd)/bench/roundRobin"
bare="$(cd "$build" && pwd)/bench/bareStart"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$repo/NOCTA.DAT" "$repo/CONSTELLATIONS.DAT" "$repo/PLACES.DAT" "$work/"
cd "$work"
# The zenith of Berlin at 21:00 CET on 3 January 2027 (20:00 UT) lies at
# 3.78 h, +52.5 degrees: the maps without a place are of that field and width.
further() { for _ in 1 2 3 4 5 6 7 8 9 10; do printf 'n\n\n\n\n\n'; done; }
echo q >answers-one
{ further; echo q; } >answers-eleven

batch=(--display=none --no-sound)
field=(--date=2027-01-03 --time=20:00 --ra=3.78 --dec=52.5 --width=180)
zenith=(--place=Berlin --date=2027-01-03 --time=21:00 --center=zenith)
facing=(--place=Berlin --date=2027-01-03 --time=21:00 --center=S)
t=$'\t'
joined() { local IFS=$'\t'; echo "$*"; }
{
    echo "bare${t}-${t}-${t}$bare"
    echo "field1${t}answers-one${t}field1${t}$(joined "$nocta" "${batch[@]}" "${field[@]}" --save-maps=field1)"
    echo "field11${t}answers-eleven${t}field11${t}$(joined "$nocta" "${batch[@]}" "${field[@]}" --save-maps=field11)"
    echo "zenith1${t}answers-one${t}zenith1${t}$(joined "$nocta" "${batch[@]}" "${zenith[@]}" --save-maps=zenith1)"
    echo "zenith11${t}answers-eleven${t}zenith11${t}$(joined "$nocta" "${batch[@]}" "${zenith[@]}" --save-maps=zenith11)"
    echo "facing1${t}answers-one${t}facing1${t}$(joined "$nocta" "${batch[@]}" "${facing[@]}" --save-maps=facing1)"
} >commands
mkdir field1 field11 zenith1 zenith11 facing1

"$harness" 1 0 commands >/dev/null
for map in field11/map-011.png zenith11/map-011.png facing1/map-001.png; do
    [[ -s "$map" ]] || { echo "placeRun.sh: the run did not save $map" >&2; exit 1; }
done
"$harness" "$rounds" 10 commands >medians

median() { awk -v name="$1" -v column="$2" '$1 == name { print $column }' medians; }
for column in 2 5; do
    what=$([[ $column == 2 ]] && echo wall || echo cpu)
    awk -v what="$what" -v bare="$(median bare $column)" -v f1="$(median field1 $column)" \
        -v f11="$(median field11 $column)" -v z1="$(median zenith1 $column)" -v z11="$(median zenith11 $column)" \
        -v s1="$(median facing1 $column)" 'BEGIN {
        fieldMap = (f11 - f1) / 10; zenithMap = (z11 - z1) / 10
        printf "%s: bare start %.3f ms\n", what, bare / 1e6
        printf "%s: one map, 180 degree field %.3f ms; from Berlin, the zenith %.3f ms, facing south %.3f ms\n",
            what, f1 / 1e6, z1 / 1e6, s1 / 1e6
        printf "%s: each further map, 180 degree field %.3f ms; the zenith with its horizon %.3f ms: %.2f x (target <= 1.5 x) %s\n",
            what, fieldMap / 1e6, zenithMap / 1e6, zenithMap / fieldMap, zenithMap / fieldMap <= 1.5 ? "met" : "missed"
    }'
done
