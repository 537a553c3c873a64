#!/usr/bin/env bash
# The fixture of the zip check: the Windows release build (MinGW-w64) in the tree of its preset,
# build/windows-release, shared with anyone who builds that preset, and its zip. Configured
# afresh: a cache keeps the flags of the toolchain file it was first configured with.
#   build_zip.sh ZIP
source "$(dirname "$0")/harness.sh"
zip=$1

cmake --preset windows-release --fresh >/dev/null
cmake --build --preset windows-release >/dev/null
pack ZIP build/windows-release "$zip"
