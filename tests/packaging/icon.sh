#!/usr/bin/env bash
# The icon: every PNG size is the 16-pixel picture with each pixel made a square
# block, and the SVG draws the same picture.
# Usage: icon.sh HICOLOR_FOLDER
set -euo pipefail
hicolor=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
base=$hicolor/16x16/apps/nocta.png
status=0

colours=$(convert "$base" -format '%k' info:)
if [ "$colours" -lt 6 ]; then
  echo "FAIL: the icon has only $colours colours" >&2
  status=1
fi
for size in 16 32 48 64 128 256; do
  png=$hicolor/${size}x${size}/apps/nocta.png
  geometry=$(identify -format '%wx%h' "$png")
  if [ "$geometry" != "${size}x${size}" ]; then
    echo "FAIL: $png is $geometry" >&2
    status=1
    continue
  fi
  # Sampling the centre of each block gives back the 16-pixel picture.
  convert "$png" -filter point -sample 16x16 "$scratch/sampled.png"
  differing=$(compare -metric AE "$base" "$scratch/sampled.png" null: 2>&1 || true)
  if [ "$differing" != 0 ]; then
    echo "FAIL: $png differs from the 16-pixel icon in $differing pixels" >&2
    status=1
  fi
  # Inside each block every pixel is the same colour.
  convert "$scratch/sampled.png" -filter point -sample "${size}x${size}" "$scratch/blocks.png"
  differing=$(compare -metric AE "$png" "$scratch/blocks.png" null: 2>&1 || true)
  if [ "$differing" != 0 ]; then
    echo "FAIL: $png is not made of square blocks ($differing pixels differ)" >&2
    status=1
  fi
done
rsvg-convert -w 64 -h 64 -b black "$hicolor/scalable/apps/nocta.svg" -o "$scratch/svg.png"
differing=$(compare -metric AE "$hicolor/64x64/apps/nocta.png" "$scratch/svg.png" null: 2>&1 || true)
if [ "$differing" != 0 ]; then
  echo "FAIL: the SVG icon differs from the PNG in $differing pixels" >&2
  status=1
fi
exit $status
