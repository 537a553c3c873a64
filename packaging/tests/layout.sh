#!/usr/bin/env bash
# The .deb's files: each in place, nothing outside the program's places, owned by root with the
# usual modes.
#   layout.sh DEB VERSION
source "$(dirname "$0")/harness.sh"
deb=$1
unpack "$deb"

expected=(usr/bin/clockshift "$share/applications/org.clockshift.Clockshift.desktop"
  "$share/metainfo/org.clockshift.Clockshift.metainfo.xml"
  "$share/icons/hicolor/scalable/apps/clockshift.svg"
  "$share/man/man1/clockshift.1.gz" "$share/man/ja/man1/clockshift.1.gz"
  "$share/doc/clockshift/copyright" "$share/doc/clockshift/changelog.gz")
for size in 16 32 48 64 128; do expected+=("$share/icons/hicolor/${size}x${size}/apps/clockshift.png"); done
missing=()
for file in "${expected[@]}"; do [ -e "$root/$file" ] || missing+=("$file"); done
same "every file in place" "${missing[*]}" ""
stray=$(find "$root" ! -type d -printf '%P\n' | grep -vE \
  '^usr/(bin/clockshift|share/(applications|metainfo|icons/hicolor|man|doc/clockshift)/.*)$' || true)
same "nothing outside the program's places" "$stray" ""
# Owners and modes as the archive records them: root only, executables only in usr/bin, and no
# set-uid bit anywhere.
bad_modes=$(dpkg-deb -c "$deb" | awk '
  $2 != "root/root" { print; next }
  $1 ~ /^d/ { if ($1 != "drwxr-xr-x") print; next }
  $1 ~ /^l/ { next }
  $6 ~ /^\.\/usr\/bin\// { if ($1 != "-rwxr-xr-x") print; next }
  $1 != "-rw-r--r--" { print }')
same "owners and modes" "$bad_modes" ""
