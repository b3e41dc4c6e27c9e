#!/usr/bin/env bash
# Runs the built program under valgrind's memcheck on a batch run of several
# maps (with PNG saving), with each ephemeris model, and fails on any memory error or leak.
# Usage: scripts/memcheck.sh [path to nocta]   (default: build-test/nocta,
# built into build-fuzz-memcheck when it is missing)
# memcheck follows the heap through the C library's shared malloc, which a
# statically linked program does not call: beside a static nocta, its
# dynamically linked twin nocta-display (the same program) is the one checked.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

binary="${1:-build-test/nocta}"
if [ ! -x "$binary" ]; then
  binary=build-fuzz-memcheck/nocta
  cmake -S . -B build-fuzz-memcheck -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOCTA_TESTS=OFF -DNOCTA_BENCH=OFF >/dev/null
  cmake --build build-fuzz-memcheck --target nocta >&2
fi
if [ -x "$(dirname "$binary")/nocta-display" ] && ! readelf -l "$binary" | grep -q 'Requesting program interpreter'; then
  binary=$(dirname "$binary")/nocta-display
fi
binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")
if ! command -v valgrind >/dev/null 2>&1; then
  echo "memcheck: valgrind not found (install valgrind)" >&2
  exit 1
fi

work=$(mktemp -d)
trap '[ -n "${MEMCHECK_KEEP:-}" ] || rm -rf "$work"' EXIT
mkdir "$work/maps"

# A small catalogue with ordinary stars, a comment, an empty line, malformed
# fields and an end-of-file mark followed by text that must not be read.
printf '%s\r\n' \
  "* memcheck catalogue" \
  "ALPHERA00083+2905  2.1  -0.11" \
  "SCHEDAR00405+5632  2.2   1.17" \
  "DIPHDA 00436-1759  2.0   1.02" \
  "" \
  "HAMAL  02071+2328  2.0   1.15" \
  "BETELGE05552+0724  0.5   1.85" \
  "SIRIUS 06451-1643 -1.4   0.00" \
  "BAD    x5123-05e0 10.5  -2.10 and a long tail past column thirty" \
  "ARCTURU14157+1911 -0.1   1.23" \
  "VEGA   18369+3847  0.0   0.00" \
  "DENEB  20414+4517  1.2   0.09" \
  "FOMALHA22576-2937  1.2   0.09" > "$work/NOCTA.DAT"
printf '\032not read\r\n' >> "$work/NOCTA.DAT"

# Five maps: today, a typed date, a kept date, extreme answers, a narrow field.
answers='y
n

6
0
90
n
12/25/1987
18.5
38
40
n

0
-90
180
n
1/1/1e30
1e300
-1e300
1e-300
n
3/5/1988
23.99
89.9
0.5
q
'

# Both ephemeris models, on the same answers.
for model in default precise; do
  options=(--display=none --no-sound --save-maps="$work/maps")
  [ "$model" = precise ] && options+=(--precise)
  rm -rf "$work/maps" && mkdir "$work/maps"
  log="$work/valgrind.log"
  if (cd "$work" && printf '%s' "$answers" | valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
        --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect,possible \
        --track-origins=yes --log-file="$log" \
        "$binary" "${options[@]}" >"$work/out" 2>"$work/err"); then
    maps=$(find "$work/maps" -name '*.png' | wc -l)
    if [ "$maps" -ne 5 ]; then
      echo "memcheck: FAILED, $maps of 5 maps saved"
      cat "$work/err"
      exit 1
    fi
    if ! grep -q "Data for 12 stars loaded." "$work/out"; then
      echo "memcheck: FAILED, the catalogue was not read as expected"
      grep -a "stars loaded" "$work/out" || true
      exit 1
    fi
    echo "memcheck: ok, $model model, 12 stars, 5 maps, no errors or leaks"
  else
    echo "memcheck: FAILED"
    grep -E '==[0-9]+== (Invalid|Conditional|Use of|Syscall|Mismatched|.*definitely|.*indirectly|.*possibly|ERROR SUMMARY)' "$log" | head -n 30
    cat "$work/err"
    exit 1
  fi
done
