#!/usr/bin/env bash
# The fixture of the zip check: the Windows release build (MinGW-w64) in a tree of its own, and
# its zip.
#   build_zip.sh BUILD_DIR ZIP
source "$(dirname "$0")/harness.sh"
build=$1 zip=$2

cmake --preset windows-release -B "$build" -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$build" --target clockshift >/dev/null
pack ZIP "$build" "$zip"
