#!/usr/bin/env bash
# Times interactive runs round-robin (bench/interactiveRun.cpp) and prints each
# figure beside its target: the terminal picture from the last Enter to its last
# byte (symbols, and kitty with the bytes it takes), and the window from the
# program's start to its first complete frame on a private Xvfb server.
#
# Usage: bench/interactiveRun.sh [BUILD_DIR] [ROUNDS]   (default build-bench, 40 rounds)
# BASELINE=path/to/an/other/nocta times that program in the same rounds too.
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$repo/build-bench}"
rounds="${2:-40}"

if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOCTA_BENCH=ON >/dev/null
fi
cmake --build "$build" --target nocta interactiveRun >/dev/null
# The modules, where their libraries are there to build them.
for module in nocta-chafa nocta-sdl; do cmake --build "$build" --target "$module" >/dev/null 2>&1 || true; done
nocta="$(cd "$build" && pwd)/nocta"
harness="$(cd "$build" && pwd)/bench/interactiveRun"

work="$(mktemp -d)"
server=""
cleanup() {
    [[ -z "$server" ]] || kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cp "$repo/NOCTA.DAT" "$work/"
cd "$work"

modes=(symbols kitty symbols-key kitty-key)
# A private X server, so that nothing else draws on it.
if command -v Xvfb >/dev/null; then
    Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset >display 2>/dev/null &
    server=$!
    for _ in $(seq 100); do [[ -s display ]] && break; sleep 0.05; done
    if [[ -s display ]]; then
        export DISPLAY=":$(head -n 1 display)"
        modes+=(window window-key)
    fi
fi

run() { "$harness" "$rounds" "$1" "${modes[@]}"; }
run "$nocta" >medians
[[ -z "${BASELINE:-}" ]] || run "$BASELINE" >baseline

# column 2 is the median in ns, 3 and 4 the quartiles, 5 the median bytes
value() { awk -v name="$1" -v column="$2" '$1 == name { print $column }' "${3:-medians}"; }
row() { # label, value, unit, target
    awk -v label="$1" -v value="$2" -v unit="$3" -v target="$4" 'BEGIN {
        if (value == "") { printf "%-56s %10s      <= %g %-2s   not measured\n", label, "-", target, unit; exit }
        printf "%-56s %9.2f %-2s   <= %g %-2s   %s\n", label, value, unit, target, unit, value + 0 <= target + 0 ? "met" : "missed"
    }'
}
ms() { local v; v="$(value "$1" 2 "${2:-medians}")"; [[ -z "$v" ]] || awk -v v="$v" 'BEGIN { print v / 1e6 }'; }
kb() { local v; v="$(value "$1" 5 "${2:-medians}")"; [[ -z "$v" ]] || awk -v v="$v" 'BEGIN { print v / 1024 }'; }

echo "Interactive runs: medians of $rounds rounds, round-robin"
row "window: start to first complete frame (Xvfb)" "$(ms window)" ms 70
row "terminal symbols, 120 x 40: last Enter to last byte" "$(ms symbols)" ms 9
row "kitty, 120 x 40: last Enter to last byte" "$(ms kitty)" ms 10
row "kitty: bytes sent for one map" "$(kb kitty)" KB 100
row "window: arrow key to the complete new frame (DAMAGE)" "$(ms window-key)" ms 16
row "terminal symbols, 120 x 40: arrow key to last byte" "$(ms symbols-key)" ms 16
row "kitty, 120 x 40: arrow key to last byte" "$(ms kitty-key)" ms 16
if [[ -n "${BASELINE:-}" ]]; then
    for mode in "${modes[@]}"; do
        awk -v mode="$mode" -v ms="$(ms "$mode" baseline)" -v kb="$(kb "$mode" baseline)" \
            'BEGIN { printf "baseline: %-46s %9.2f ms  %9.1f KB\n", mode, ms, kb }'
    done
fi
