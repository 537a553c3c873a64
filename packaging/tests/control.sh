#!/usr/bin/env bash
# The control data. No launcher and no pkexec: the window runs as the user. Any Japanese Gothic
# font will do, IPAGothic first; Qt's Wayland platform and polkit are recommended.
#   control.sh DEB VERSION
source "$(dirname "$0")/harness.sh"
deb=$1

same "depends" "$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | grep -vE '^ *lib' | sed 's/^ *//' | paste -sd,)" \
  "fonts-ipafont-gothic | fonts-japanese-gothic"
same "recommends" "$(dpkg-deb -f "$deb" Recommends)" "qt6-wayland, polkitd"
