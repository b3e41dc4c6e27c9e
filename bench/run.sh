#!/usr/bin/env bash
# Builds and runs the benchmarks, times a whole batch run, and prints each
# figure beside its target. A missed target is reported, never an error: the
# figures depend on the machine.
#
# Usage: bench/run.sh [BUILD_DIR]    (default build-bench, RelWithDebInfo; ROUNDS=600 whole-run
# rounds, INTERACTIVE_ROUNDS=40 rounds of the terminal and window runs)
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$repo/build-bench}"

for tool in cmake ninja jq; do
    command -v "$tool" >/dev/null || { echo "run.sh: $tool is needed" >&2; exit 1; }
done

if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOCTA_BENCH=ON
fi
buildType="$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")"
case "$buildType" in
    Release | RelWithDebInfo) ;;
    *) echo "run.sh: warning: $build is a '$buildType' build; the figures mean little unless it is optimised" >&2 ;;
esac
cmake --build "$build" --target nocta_bench nocta roundRobin bareStart

results="$(mktemp -d)"
trap 'rm -rf "$results"' EXIT

# From the repository root, so that the loader reads the bundled NOCTA.DAT.
# Five repetitions, of which the median counts: other work on the machine
# shows up as outliers rather than as the figure.
echo "== Google Benchmark"
(cd "$repo" && "$build/bench/nocta_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$results/bench.json" --benchmark_out_format=json)


# The median of a benchmark in nanoseconds: its time, or a per-item counter
# (kept in seconds) when one is named; empty when it did not run.
benchNs() {
    jq -r --arg name "$1" --arg counter "${2:-}" '
        .benchmarks[] | select(.run_name == $name and .aggregate_name == "median") |
        if $counter == "" then
            .real_time * ({"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[.time_unit])
        else .[$counter] * 1e9 end' "$results/bench.json" 2>/dev/null | head -n 1
}
# The median CPU time of a benchmark, in ns.
benchCpuNs() {
    jq -r --arg name "$1" '.benchmarks[] | select(.run_name == $name and .aggregate_name == "median") |
        .cpu_time * ({"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[.time_unit])' "$results/bench.json" 2>/dev/null | head -n 1
}

# figure label, measured ns, target ns, unit to show (ns, us or ms)
row() {
    awk -v label="$1" -v ns="$2" -v target="$3" -v unit="$4" 'BEGIN {
        scale = unit == "ms" ? 1e6 : unit == "us" ? 1e3 : 1
        shown = unit == "us" ? "µs" : unit
        if (ns == "") { printf "%-44s %12s   <= %6g %-2s   not measured\n", label, "-", target / scale, shown; exit }
        verdict = ns + 0 <= target + 0 ? "met" : "missed"
        printf "%-44s %9.3g %-2s   <= %6g %-2s   %s\n", label, ns / scale, shown, target / scale, shown, verdict
    }'
}


echo
echo "== Figures against targets (medians of the benchmarks)"
printf "%-44s %12s   %-9s   %s\n" "figure" "measured" "target" ""
row "plotPass, 90 degrees at 6 h, per slot" "$(benchNs BM_plotPass/90deg_6h per_slot)" 100 ns
row "plotPass, 20 degrees at the pole, per slot" "$(benchNs BM_plotPass/20deg_pole per_slot)" 100 ns
row "plotPass, 360 degrees, per slot" "$(benchNs BM_plotPass/360deg per_slot)" 100 ns
row "computeBodies, one date" "$(benchNs BM_computeBodies)" 20000 us
row "precise model, one date, 1991 stars" "$(benchNs BM_preciseBodies)" 1000000 us
row "loadCatalogue, bundled catalogue (memory)" "$(benchNs BM_loadCatalogue)" 300000 us
row "loadCatalogue, bundled catalogue (disk)" "$(benchNs BM_loadCatalogueFromDisk)" 300000 us
row "tonight, one night at Berlin" "$(benchNs BM_tonight)" 10000000 ms
row "events of one year" "$(benchNs BM_eventsOfAYear)" 200000000 ms
row "a live redraw, 90 degrees (CPU)" "$(benchCpuNs BM_liveRedraw/90deg_6h)" 5000000 ms
row "a live redraw, 360 degrees (CPU)" "$(benchCpuNs BM_liveRedraw/360deg)" 5000000 ms

echo
echo "== Whole runs"
"$repo/bench/batchRun.sh" "$build" "${ROUNDS:-600}"

echo
echo "== Interactive runs"
"$repo/bench/interactiveRun.sh" "$build" "${INTERACTIVE_ROUNDS:-40}"
