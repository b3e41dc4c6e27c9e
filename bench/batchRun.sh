#!/usr/bin/env bash
# Times a whole batch run, from process start to the saved PNG of one map, and
# a bare process start beside it for scale.
#
# Usage: bench/batchRun.sh [BUILD_DIR] [JSON_FILE]
#   BUILD_DIR  where nocta is (or is to be) built; default build-bench
#   JSON_FILE  also write hyperfine's results here, in seconds
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$repo/build-bench}"
json="${2:-}"

command -v hyperfine >/dev/null || { echo "batchRun.sh: hyperfine is needed (apt-get install hyperfine)" >&2; exit 1; }

if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target nocta >/dev/null
nocta="$(cd "$build" && pwd)/nocta"

# The run happens in an empty folder, so the catalogue is the bundled one found
# from the build tree, and every run writes a new PNG into an empty map folder.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
maps="$work/maps"
printf 'y\nn\n3/5/1988\n6\n0\n90\nq\n' >"$work/answers"
# The answers come from a file, as a script's would: the shell that hyperfine
# starts (and takes off the time) then runs nocta alone, with no pipe partner.
batch="exec '$nocta' --display=none --no-sound --save-maps='$maps' <'$work/answers'"

# One run first, to be sure that it draws and saves its map.
mkdir "$maps"
if ! sh -c "$batch" >/dev/null || [[ ! -s "$maps/map-001.png" ]]; then
    echo "batchRun.sh: the batch run did not save $maps/map-001.png" >&2
    exit 1
fi

# The batch run needs a shell for its redirection; hyperfine takes the shell's
# own start off. The bare starts run without one.
if [[ -n "$json" ]]; then
    command -v jq >/dev/null || { echo "batchRun.sh: jq is needed to write $json" >&2; exit 1; }
fi
hyperfine --warmup 20 --min-runs 200 --style basic ${json:+--export-json "$work/batch.json"} \
    --prepare "rm -rf '$maps' && mkdir '$maps'" \
    -n "batch run, one map saved as PNG" "$batch"
hyperfine -N --warmup 20 --min-runs 500 --style basic ${json:+--export-json "$work/bare.json"} \
    -n "bare process start (/bin/true)" /bin/true \
    -n "nocta --version" "$nocta --version"
if [[ -n "$json" ]]; then
    jq -s '{results: (.[0].results + .[1].results)}' "$work/batch.json" "$work/bare.json" >"$json"
fi
