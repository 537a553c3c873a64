#!/usr/bin/env bash
# The fixture of the .deb checks: builds the program and the compressed pages of the build tree,
# then packs them.
#   build_deb.sh BUILD_DIR DEB
source "$(dirname "$0")/harness.sh"
build=$1 deb=$2

cmake --build "$build" --target clockshift clockshift_compressed_docs >/dev/null
pack DEB "$build" "$deb"
