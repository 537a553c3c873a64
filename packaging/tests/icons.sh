#!/usr/bin/env bash
# The icons: the packaged sizes, and every committed image as packaging/icons/render.sh draws it
# from clockshift.svg today, the Windows window icon included.
#   icons.sh DEB VERSION
source "$(dirname "$0")/harness.sh"
unpack "$1"

for size in 16 32 48 64 128; do
  same "${size} px icon size" \
    "$(identify -format '%wx%h' "$root/$share/icons/hicolor/${size}x${size}/apps/clockshift.png")" \
    "${size}x${size}"
done
packaging/icons/render.sh "$work/icons" >/dev/null
for png in packaging/icons/hicolor/*/apps/clockshift.png; do
  differ=$(compare -metric AE "$png" "$work/icons/${png#packaging/icons/}" null: 2>&1 || true)
  same "$png matches clockshift.svg" "$differ" 0
done
for file in clockshift.ico clockshift-32x32-16colours.png; do
  check "$file matches clockshift.svg" cmp "packaging/icons/$file" "$work/icons/$file"
done
same "window icon: one 32x32 image of 16 colours, 766 bytes" \
  "$(stat -c %s packaging/icons/clockshift.ico) $(file -b packaging/icons/clockshift.ico)" \
  "766 MS Windows icon resource - 1 icon, 32x32, 16 colors, 4 bits/pixel"
