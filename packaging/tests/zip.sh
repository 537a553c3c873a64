#!/usr/bin/env bash
# The Windows zip: the program, the README and the licence in one folder, the program carrying
# this version in its version resource.
#   zip.sh ZIP VERSION
source "$(dirname "$0")/harness.sh"
zip=$1 version=$2

dir=clockshift-$version-win64
listing=$(python3 -c 'import sys, zipfile; print(" ".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' "$zip")
same "zip contents" "$listing" "$dir/LICENSE $dir/README.md $dir/clockshift.exe"
# The version resource holds its strings in UTF-16LE.
check "clockshift.exe carries version $version" python3 - "$zip" "$dir/clockshift.exe" \
  "$version" <<'PY'
import sys, zipfile
exe = zipfile.ZipFile(sys.argv[1]).read(sys.argv[2])
for text in ("FileVersion", "ProductVersion", sys.argv[3]):
    if text.encode("utf-16-le") not in exe:
        sys.exit("no " + text + " in the version resource")
PY
