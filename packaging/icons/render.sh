#!/usr/bin/env bash
# Renders the committed icon images from clockshift.svg. Run it after changing the drawing;
# the package test package.icons checks that the committed images match it.
# usage: render.sh [OUTPUT_DIR]   (default: this folder)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here}
svg=$here/clockshift.svg
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for size in 16 20 24 32 40 48 64 128 256; do
  mkdir -p "$out/hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$out/hicolor/${size}x${size}/apps/clockshift.png"
done

# The 16-colour window icon: 15 colours over white for the half-covered edge pixels, and a
# one-bit mask.
rsvg-convert -w 32 -h 32 "$svg" -o "$work/32.png"
convert "$work/32.png" -background white -alpha remove -alpha off -dither None -colors 15 \
  -depth 8 "rgb:$work/32.rgb"
convert "$work/32.png" -alpha extract -threshold 50% -depth 8 "gray:$work/32.mask"
python3 "$here/pack_icon.py" "$work/32.rgb" "$work/32.mask" "$out/clockshift.ico" \
  "$out/clockshift-32x32-16colours.png"
