#!/usr/bin/env bash
# Writes SITE/sw.js, the page's service worker (web/page/sw.js), with the
# site's version and every file it may keep by its SHA-256. What a visit with
# the defaults needs is kept at once; the precise program with the stars'
# motions, and each data file that an option asks for, only once a visit
# fetched them.
# Run by scripts/build-web.sh, and again after any file of SITE changes.
# Usage: scripts/web-worker.sh SITE
set -euo pipefail
site=$1
template=$(dirname "$0")/../web/page/sw.js
rm -f "$site/sw.js"
firstData=" NOCTA.DAT CONSTELLATIONS.DAT FIGURES.DAT MOTIONS.DAT "
groups="['nocta-precise.js', 'nocta-precise.wasm', 'MOTIONS.DAT']"
for file in "$site"/*.DAT; do
  name=${file##*/}
  [[ $firstData == *" $name "* ]] && continue
  # The gazetteer's licence is kept with the gazetteer, when a place was asked for.
  if [[ $name == PLACES.DAT && -e "$site/PLACES-LICENSE.txt" ]]; then
    groups="$groups, ['$name', 'PLACES-LICENSE.txt']"
  else
    groups="$groups, ['$name']"
  fi
done
list=$(cd "$site" && sha256sum -- * | sort -k 2)
version=$(sha256sum <<<"$list" | cut -c 1-16)
{
  echo "// Written by scripts/web-worker.sh from web/page/sw.js."
  echo "const siteVersion = '$version';"
  echo "const siteFiles = {"
  while read -r hash name; do echo "  '$name': '$hash',"; done <<<"$list"
  echo "};"
  echo "const lateGroups = [$groups];"
  echo
  cat "$template"
} > "$site/sw.js"
