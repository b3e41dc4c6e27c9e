#!/usr/bin/env bash
# Builds NOCTA for the web page into build-web/site/: index.html, the default
# program (nocta.js, nocta.wasm) and the one with the precise model
# (nocta-precise.js, nocta-precise.wasm), the catalogue, the names data and the
# stars' motions, the app's manifest and icons, the service worker, and the
# licences. Any static file server can serve the folder.
# Needs Debian's emscripten and node-acorn (scripts/packages.txt), and libpng
# for the icon tool.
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

# The icons of the package, drawn by its own tool, at the sizes a web app's manifest names.
if ! log=$(cmake -S tools/make-icon -B "$out/icon" -G Ninja 2>&1); then
  echo "$log" >&2
  exit 1
fi
cmake --build "$out/icon" >&2
rm -rf "$out/icons"
"$out/icon/nocta-make-icon" "$out/icons" 192 512

site=$out/site
rm -rf "$site"
mkdir -p "$site"
cp "$out/obj/nocta.js" "$out/obj/nocta.wasm" "$out/obj/nocta-precise.js" "$out/obj/nocta-precise.wasm" "$site/"
cp web/page/index.html web/page/manifest.webmanifest "$site/"
cp "$out/icons/hicolor/192x192/apps/nocta.png" "$site/icon-192.png"
cp "$out/icons/hicolor/512x512/apps/nocta.png" "$site/icon-512.png"
cp "$out/icons/hicolor/scalable/apps/nocta.svg" "$site/icon.svg"
# The catalogue, the names data, the figures, the motions and the
# constellations' boundaries, with their licences; the program's, with those of the font and of ERFA compiled into it.
cp NOCTA.DAT CONSTELLATIONS.DAT FIGURES.DAT MOTIONS.DAT BOUNDARIES.DAT "$site/"
# Fetched only when an option asks for them: the fainter stars, the deep-sky
# objects, the Milky Way and where the constellations' names go.
cp FAINTSTARS.DAT DEEPSKY.DAT DEEPSKYMORE.DAT MILKYWAY.DAT LABELPOINTS.DAT "$site/"
{
  cat tools/make-catalogue/DATA-LICENSE
  printf '\n\n'
  cat tools/make-catalogue/MOTIONS-LICENSE
} > "$site/DATA-LICENSE.txt"
{
  cat LICENSE
  printf '\n\nThe font of the map'\''s labels is converted from Terminus Font:\n\n'
  cat display/FONT-LICENSE
  printf '\n\nnocta-precise.wasm has ERFA compiled into it (third_party/erfa/):\n\n'
  cat third_party/erfa/LICENSE
} > "$site/LICENSE.txt"

# The gazetteer for a place by name, fetched only by an address that names one, and its licence.
cp PLACES.DAT "$site/"
cp PLACES-LICENSE "$site/PLACES-LICENSE.txt"

# The service worker, with the site's version and its files' hashes.
scripts/web-worker.sh "$site"
echo "NOCTA for the web page: $root/$site"
