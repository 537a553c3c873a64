#!/usr/bin/env bash
# The control data. No launcher and no pkexec: the window runs as the user; Qt's Wayland platform
# is recommended.
#   control.sh DEB VERSION
source "$(dirname "$0")/harness.sh"
deb=$1

same "depends" "$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | grep -vE '^ *lib' | tr -d ' ' | paste -sd,)" \
  fonts-ipafont-gothic
same "recommends" "$(dpkg-deb -f "$deb" Recommends)" qt6-wayland
