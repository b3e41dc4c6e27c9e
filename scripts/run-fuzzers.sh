#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs each briefly on a copy of its seed corpus.
# Exits non-zero when any target reports a crash, a leak, a timeout or a
# sanitizer error. Usage: scripts/run-fuzzers.sh [seconds per target]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
build=build-fuzz
# Every target of fuzz/, one program a file (cmake/sources.cmake lists them).
mapfile -t targets < <(cd fuzz && ls -- *Fuzz.cpp | sed 's/\.cpp$//')

compiler=""
for candidate in clang++-14 clang++; do
  if command -v "$candidate" >/dev/null 2>&1; then compiler=$(command -v "$candidate"); break; fi
done
if [ -z "$compiler" ]; then
  echo "run-fuzzers: clang++ not found (install clang and libclang-rt-14-dev)" >&2
  exit 1
fi

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" >&2

# Fresh working corpora each time, so the committed seeds stay as they are.
work="$build/run"
rm -rf "$work"
mkdir -p "$work"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# All targets at once; each is one process on one core.
for target in "${targets[@]}"; do
  mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
  cp fuzz/corpus/"$target"/* "$work/$target/corpus/" 2>/dev/null || true
  "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/$target/artifacts/" "$work/$target/corpus" </dev/null >"$work/$target/log" 2>&1 &
  echo $! >"$work/$target/pid"
done

status=0
for target in "${targets[@]}"; do
  if wait "$(cat "$work/$target/pid")"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target/log" | tail -n 1)
    echo "fuzz $target: ok, ${runs:-?} executions in ${seconds} s"
  else
    status=1
    echo "fuzz $target: FAILED (log: $work/$target/log)"
    grep -E 'ERROR|runtime error|Fuzz: |SUMMARY|Test unit written' "$work/$target/log" | head -n 20 | sed 's/^/  /' || true
  fi
done
exit "$status"
