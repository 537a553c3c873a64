#!/usr/bin/env bash
# The desktop entry: valid, named in Japanese and English, starting the program as the user with
# an icon from the package.
#   desktop.sh DEB VERSION
source "$(dirname "$0")/harness.sh"
unpack "$1"

desktop=$root/$share/applications/org.clockshift.Clockshift.desktop
quiet "desktop-file-validate" desktop-file-validate "$desktop"
for key in 'Name\[ja\]' 'Comment\[ja\]' Name Comment; do
  check "desktop entry has $key" grep -q "^$key=." "$desktop"
done
exec_name=$(sed -n 's/^Exec=//p' "$desktop")
same "the menu starts the program as the user" "$exec_name" clockshift
icon=$(sed -n 's/^Icon=//p' "$desktop")
check "its icon is in the package" test -e "$root/$share/icons/hicolor/48x48/apps/$icon.png"
# The window's X11 class is the entry's name, which the desktop matches it by (the Wayland app_id
# is the same name).
same "the window class names this entry" "$(sed -n 's/^StartupWMClass=//p' "$desktop")" \
  "$(basename "$desktop" .desktop)"
