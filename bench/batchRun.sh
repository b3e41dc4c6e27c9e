#!/usr/bin/env bash
# Times whole batch runs round-robin (bench/roundRobin.cpp) beside a bare C++
# process start, and prints each figure beside its target.
#
# Usage: bench/batchRun.sh [BUILD_DIR] [ROUNDS]   (default build-bench, 600 rounds)
# Writes the harness's medians to $BATCH_RESULTS when that is set. With
# BASELINE=path/to/an/other/nocta, that program's one-map runs and its further
# 60-degree maps join the same rounds, for a before-and-after figure. The
# one-map run with --precise (the ERFA ephemeris) is timed beside the default
# one, and so is the README's first command (--center=Orion) beside the same
# field given by its numbers, and a labelled 60-degree chart with figures and
# grid saved as a PDF (started over in nocta-display, which opens the cairo
# module).
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$repo/build-bench}"
rounds="${2:-600}"

if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOCTA_BENCH=ON >/dev/null
fi
cmake --build "$build" --target nocta nocta-display nocta-cairo roundRobin bareStart >/dev/null
nocta="$(cd "$build" && pwd)/nocta"
harness="$(cd "$build" && pwd)/bench/roundRobin"
bare="$(cd "$build" && pwd)/bench/bareStart"

# The runs happen in a folder of their own that holds the catalogue and the
# constellations, as a user's would; answers come from files, as a script's
# would.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$repo/NOCTA.DAT" "$repo/FIGURES.DAT" "$repo/CONSTELLATIONS.DAT" "$work/"
# The sky beyond the catalogue, for the runs that ask for it.
cp "$repo/FAINTSTARS.DAT" "$repo/DEEPSKY.DAT" "$repo/MILKYWAY.DAT" "$work/"
cd "$work"
# One map of the given width at 6 h, 0 degrees, then ten more of the same field.
# "new" saves into an empty folder and "overwrite" over the map of the round
# before; the runs of one and of eleven maps save into emptied folders, so that
# each further map is a new file too.
answers() { printf 'y\nn\n3/5/1988\n6\n0\n%s\n' "$1"; }
further() { for _ in 1 2 3 4 5 6 7 8 9 10; do printf 'n\n\n\n\n\n'; done; }
{ answers 90; echo q; } >answers-one90
{ answers 60; echo q; } >answers-one60
{ answers 60; further; echo q; } >answers-eleven60
{ answers 360; echo q; } >answers-one360
{ answers 360; further; echo q; } >answers-eleven360

batch=(--display=none --no-sound)
t=$'\t'
{
    echo "bare${t}-${t}-${t}$bare"
    echo "new${t}answers-one90${t}new/map-001.png${t}$nocta${t}${batch[0]}${t}${batch[1]}${t}--save-maps=new"
    # The README's first command, and the same field given by its numbers:
    # each after a run like itself, as what runs just before a command (the
    # precise run above all) shows in its time.
    echo "named${t}-${t}named${t}$nocta${t}${batch[0]}${t}${batch[1]}${t}--center=Orion${t}--save-maps=named"
    echo "field${t}-${t}field${t}$nocta${t}${batch[0]}${t}${batch[1]}${t}--ra=5.57${t}--dec=6${t}--width=44${t}--save-maps=field"
    echo "overwrite${t}answers-one90${t}-${t}$nocta${t}${batch[0]}${t}${batch[1]}${t}--save-maps=overwrite"
    echo "precise${t}answers-one90${t}precise${t}$nocta${t}${batch[0]}${t}${batch[1]}${t}--precise${t}--save-maps=precise"
    echo "pdf${t}answers-one60${t}pdf${t}$nocta${t}${batch[0]}${t}${batch[1]}${t}--figures${t}--grid${t}--labels=3${t}--save-pdf${t}--save-maps=pdf"
    for width in 60 360; do
        echo "one$width${t}answers-one$width${t}one$width${t}$nocta${t}${batch[0]}${t}${batch[1]}${t}--save-maps=one$width"
        echo "eleven$width${t}answers-eleven$width${t}eleven$width${t}$nocta${t}${batch[0]}${t}${batch[1]}${t}--save-maps=eleven$width"
    done
    # The whole sky with the fainter stars to 8, the deep-sky objects and the Milky Way.
    sky=(--stars=8 --deep-sky --milky-way)
    echo "sky360${t}answers-one360${t}sky360${t}$nocta${t}${batch[0]}${t}${batch[1]}${t}${sky[0]}${t}${sky[1]}${t}${sky[2]}${t}--save-maps=sky360"
    echo "skyEleven360${t}answers-eleven360${t}skyEleven360${t}$nocta${t}${batch[0]}${t}${batch[1]}${t}${sky[0]}${t}${sky[1]}${t}${sky[2]}${t}--save-maps=skyEleven360"
    if [[ -n "${BASELINE:-}" ]]; then
        echo "baseline-new${t}answers-one90${t}baseline-new${t}$BASELINE${t}${batch[0]}${t}${batch[1]}${t}--save-maps=baseline-new"
        echo "baseline-named${t}-${t}baseline-named${t}$BASELINE${t}${batch[0]}${t}${batch[1]}${t}--center=Orion${t}--save-maps=baseline-named"
        echo "baseline-field${t}-${t}baseline-field${t}$BASELINE${t}${batch[0]}${t}${batch[1]}${t}--ra=5.57${t}--dec=6${t}--width=44${t}--save-maps=baseline-field"
        echo "baseline-overwrite${t}answers-one90${t}-${t}$BASELINE${t}${batch[0]}${t}${batch[1]}${t}--save-maps=baseline-overwrite"
        echo "baseline-one60${t}answers-one60${t}baseline-one60${t}$BASELINE${t}${batch[0]}${t}${batch[1]}${t}--save-maps=baseline-one60"
        echo "baseline-eleven60${t}answers-eleven60${t}baseline-eleven60${t}$BASELINE${t}${batch[0]}${t}${batch[1]}${t}--save-maps=baseline-eleven60"
    fi
} >commands
mkdir new overwrite precise named field pdf one60 eleven60 one360 eleven360 baseline-new baseline-overwrite \
    baseline-one60 baseline-eleven60 baseline-named baseline-field sky360 skyEleven360

# One run of each first, to be sure that every map is drawn and saved.
"$harness" 1 0 commands >/dev/null
for map in new/map-001.png overwrite/map-001.png precise/map-001.png named/map-001.png field/map-001.png \
    pdf/map-001.pdf eleven60/map-011.png eleven360/map-011.png sky360/map-001.png \
    skyEleven360/map-011.png; do
    [[ -s "$map" ]] || { echo "batchRun.sh: the batch run did not save $map" >&2; exit 1; }
done

"$harness" "$rounds" 20 commands >medians
[[ -z "${BATCH_RESULTS:-}" ]] || cp medians "$BATCH_RESULTS"

# The median wall time (column 2) or CPU time (column 5) of a command, in ns.
median() { awk -v name="$1" -v column="$2" '$1 == name { print $column }' medians; }
# Each figure from the wall times (the targets' measure) and, for a machine
# busy with other work, from the processes' own CPU times.
figures() {
    awk -v bare="$(median bare "$1")" -v new="$(median new "$1")" -v over="$(median overwrite "$1")" \
        -v one60="$(median one60 "$1")" -v eleven60="$(median eleven60 "$1")" \
        -v one360="$(median one360 "$1")" -v eleven360="$(median eleven360 "$1")" \
        -v sky360="$(median sky360 "$1")" -v skyEleven360="$(median skyEleven360 "$1")" 'BEGIN {
        print bare / 1e6; print new / 1e6; print new / bare; print over / bare
        print (eleven60 - one60) / 10 / 1e6; print (eleven360 - one360) / 10 / 1e6
        print sky360 / bare; print (skyEleven360 - sky360) / 10 / 1e6
    }'
}
mapfile -t wall < <(figures 2)
mapfile -t cpu < <(figures 5)
labels=("bare dynamic C++ start (int main(){})" "batch run, one map saved as a new PNG"
    "batch run, one map saved as a new PNG / bare start" "the same, overwriting the previous map / bare start"
    "each further map in one run, 60 degree field" "each further map in one run, 360 degree field"
    "360 degrees, --stars=8 --deep-sky --milky-way / bare" "the same, each further map in one run")
units=(ms ms x x ms ms x ms)
targets=("" "" 2.0 2.5 0.2 0.3 4.0 5.0)
echo "Whole runs: medians of $rounds rounds, round-robin"
printf "%-52s %10s %10s   %-9s %s\n" "figure" "wall" "cpu" "target" ""
for i in "${!labels[@]}"; do
    awk -v label="${labels[$i]}" -v wall="${wall[$i]}" -v cpu="${cpu[$i]}" -v unit="${units[$i]}" \
        -v target="${targets[$i]}" 'BEGIN {
        printf "%-52s %7.3f %-2s %7.3f %-2s", label, wall, unit, cpu, unit
        if (target != "") printf "   <= %4.2f %-2s %s", target, unit, wall <= target ? "met" : "missed"
        printf "\n"
    }'
done
awk -v bare="$(median bare 2)" -v precise="$(median precise 2)" \
    -v bareCpu="$(median bare 5)" -v preciseCpu="$(median precise 5)" 'BEGIN {
    printf "%-52s %7.3f ms %7.3f ms\n", "batch run with --precise, one map as a new PNG", precise / 1e6, preciseCpu / 1e6
    printf "%-52s %7.3f x  %7.3f x\n", "the same / bare start", precise / bare, preciseCpu / bareCpu
}'
awk -v pdf="$(median pdf 2)" -v pdfCpu="$(median pdf 5)" 'BEGIN {
    printf "%-52s %7.3f ms %7.3f ms   <= 50 ms %s\n", "labelled 60 degree chart, figures, grid, as a PDF", pdf / 1e6,
        pdfCpu / 1e6, pdf / 1e6 <= 50 ? "met" : "missed"
}'
# The centre by name against the same field by its numbers: within 10 %.
awk -v bare="$(median bare 2)" -v named="$(median named 2)" -v field="$(median field 2)" \
    -v bareCpu="$(median bare 5)" -v namedCpu="$(median named 5)" -v fieldCpu="$(median field 5)" 'BEGIN {
    printf "%-52s %7.3f x  %7.3f x\n", "--center=Orion, one map as a new PNG / bare start", named / bare, namedCpu / bareCpu
    printf "%-52s %7.3f x  %7.3f x\n", "the same field by --ra/--dec/--width / bare start", field / bare, fieldCpu / bareCpu
    printf "%-52s %7.3f x  %7.3f x   <= 1.10 x %s\n", "--center=Orion / the same field by its numbers", named / field,
        namedCpu / fieldCpu, named / field <= 1.10 ? "met" : "missed"
}'
if [[ -n "${BASELINE:-}" ]]; then
    awk -v bare="$(median bare 2)" -v new="$(median baseline-new 2)" -v over="$(median baseline-overwrite 2)" \
        -v bareCpu="$(median bare 5)" -v newCpu="$(median baseline-new 5)" -v overCpu="$(median baseline-overwrite 5)" 'BEGIN {
        printf "%-52s %7.3f x  %7.3f x\n", "baseline: one map saved as a new PNG / bare start", new / bare, newCpu / bareCpu
        printf "%-52s %7.3f x  %7.3f x\n", "baseline: overwriting the previous map / bare start", over / bare, overCpu / bareCpu
    }'
    awk -v one="$(median baseline-one60 2)" -v eleven="$(median baseline-eleven60 2)" \
        -v oneCpu="$(median baseline-one60 5)" -v elevenCpu="$(median baseline-eleven60 5)" 'BEGIN {
        printf "%-52s %7.3f ms %7.3f ms\n", "baseline: each further map, 60 degree field", (eleven - one) / 10 / 1e6, (elevenCpu - oneCpu) / 10 / 1e6
    }'
    awk -v named="$(median baseline-named 2)" -v field="$(median baseline-field 2)" \
        -v namedCpu="$(median baseline-named 5)" -v fieldCpu="$(median baseline-field 5)" 'BEGIN {
        printf "%-52s %7.3f x  %7.3f x\n", "baseline: --center=Orion / the same field", named / field, namedCpu / fieldCpu
    }'
fi
