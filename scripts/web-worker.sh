#!/usr/bin/env bash
# Writes SITE/sw.js, the page's service worker (web/page/sw.js), with the
# site's version and every file it may keep by its SHA-256; the precise
# program with the stars' motions, and the constellations' boundaries, are
# kept only once a visit fetched them.
# Run by scripts/build-web.sh, and again after any file of SITE changes.
# Usage: scripts/web-worker.sh SITE
set -euo pipefail
site=$1
template=$(dirname "$0")/../web/page/sw.js
rm -f "$site/sw.js"
list=$(cd "$site" && sha256sum -- * | sort -k 2)
version=$(sha256sum <<<"$list" | cut -c 1-16)
{
  echo "// Written by scripts/web-worker.sh from web/page/sw.js."
  echo "const siteVersion = '$version';"
  echo "const siteFiles = {"
  while read -r hash name; do echo "  '$name': '$hash',"; done <<<"$list"
  echo "};"
  echo "const lateGroups = [['nocta-precise.js', 'nocta-precise.wasm', 'MOTIONS.DAT'], ['BOUNDARIES.DAT']];"
  echo
  cat "$template"
} > "$site/sw.js"
