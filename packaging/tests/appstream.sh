#!/usr/bin/env bash
# The AppStream data: valid, launching the package's desktop entry, released as this version.
#   appstream.sh DEB VERSION
source "$(dirname "$0")/harness.sh"
unpack "$1"
version=$2

metainfo=$root/$share/metainfo/org.clockshift.Clockshift.metainfo.xml
check "appstreamcli validate --no-net" appstreamcli validate --no-net "$metainfo"
launchable=$(xmllint --nonet --xpath 'string(//launchable[@type="desktop-id"])' "$metainfo")
check "its launchable is the desktop entry" test -e "$root/$share/applications/$launchable"
same "its release is this version" \
  "$(xmllint --nonet --xpath 'string(//releases/release[1]/@version)' "$metainfo")" "$version"
