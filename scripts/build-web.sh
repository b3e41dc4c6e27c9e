#!/usr/bin/env bash
# Builds NOCTA for the web page into build-web/site/: index.html, nocta.js,
# nocta.wasm, the catalogue and the names data, and the licences. Any static file server can serve the folder.
# Needs Debian's emscripten and node-acorn (scripts/packages.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${1:-build-web}

# Debian's acorn lives in /usr/share/nodejs, which a Node.js from elsewhere does
# not search; Emscripten's optimizer needs it.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

if ! log=$(emcmake cmake -S web -B "$out/obj" -G Ninja -DCMAKE_BUILD_TYPE=Release 2>&1); then
  echo "$log" >&2
  exit 1
fi
cmake --build "$out/obj" >&2

site=$out/site
rm -rf "$site"
mkdir -p "$site"
cp "$out/obj/nocta.js" "$out/obj/nocta.wasm" "$site/"
cp web/page/index.html "$site/"
# The catalogue, the names data and the figures, with their licence, and the program's.
cp NOCTA.DAT CONSTELLATIONS.DAT FIGURES.DAT BOUNDARIES.DAT "$site/"
# Fetched only when an option asks for them: the fainter stars, the deep-sky
# objects, the Milky Way and where the constellations' names go.
cp FAINTSTARS.DAT DEEPSKY.DAT DEEPSKYMORE.DAT MILKYWAY.DAT LABELPOINTS.DAT "$site/"
cp tools/make-catalogue/DATA-LICENSE "$site/DATA-LICENSE.txt"
cp LICENSE "$site/LICENSE.txt"
# The gazetteer for a place by name, fetched only by an address that names one, and its licence.
cp PLACES.DAT "$site/"
cp PLACES-LICENSE "$site/PLACES-LICENSE.txt"
echo "NOCTA for the web page: $root/$site"
