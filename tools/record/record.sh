#!/usr/bin/env bash
# Records what a set of runs of one nocta binary produce (standard output and
# error, exit status, every saved file), as a manifest of digests, so that two
# builds can be compared byte for byte:
#   tools/record/record.sh BINARY OUTDIR      then   diff OUTDIR-a/manifest OUTDIR-b/manifest
# The runs use a fixed date and no window; the dialogue runs are piped.
set -uo pipefail
bin=$(realpath "$1"); out=$2
rm -rf "$out"; mkdir -p "$out"
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
d='--date=2026-12-22 --time=18:00 --display=none'
runs=(
  "default|$d --ra=4.9 --dec=10 --width=70"
  "orion|$d --center=Orion"
  "mars|--center=Mars --date=1985-06-14 --display=none --labels --list"
  "labels|$d --center=Orion --labels=3 --list"
  "tsv|$d --center=Taurus --list=tsv"
  "figgrid|$d --center=Orion --figures --grid"
  "scale|$d --center=Orion --save-scale=2 --caption"
  "print|$d --center=Orion --print --figures --grid --labels --save-svg"
  "svg|$d --center=Cygnus --save-svg --labels"
  "precise|$d --center=Orion --precise --list"
  "precise2|--date=1900-03-01 --display=none --center=Sun --precise --list=tsv --save-svg"
  "wide|$d --ra=12 --dec=-60 --width=360 --grid --figures"
  "jupiter|$d --center=Jupiter --width=5 --labels"
  "noframe|$d --ra=18 --dec=-30 --width=120 --no-frame --beep"
  "badopt|--bogus"
  "badcentre|$d --center=Orino"
  "help|--help"
)
dialogues=(
  "dlg1|y\nn\n12/22/2026\n4.9\n10\n70\nn\n\n\n\n\nq\n"
  "dlg2|n\ny\n6/14/1985\n\n-20\n30\nn\n1/1/2000\n12\n45\n360\nq\n"
  "dlg3|\n\n2/30/2026\n25\n95\n720\nq\n"
)
for r in "${runs[@]}"; do
  name=${r%%|*}; args=${r#*|}
  mkdir -p "$out/$name/maps"
  # shellcheck disable=SC2086
  "$bin" $args --save-maps="$out/$name/maps" </dev/null >"$out/$name/stdout" 2>"$out/$name/stderr"
  echo $? >"$out/$name/status"
done
for r in "${dialogues[@]}"; do
  name=${r%%|*}; answers=${r#*|}
  mkdir -p "$out/$name/maps"
  printf "$answers" | "$bin" --display=none --save-maps="$out/$name/maps" --save-svg --list >"$out/$name/stdout" 2>"$out/$name/stderr"
  echo $? >"$out/$name/status"
done
(cd "$out" && find . -type f ! -name manifest | sort | xargs sha256sum) >"$out/manifest"
echo "recorded $(wc -l <"$out/manifest") files in $out/manifest"
