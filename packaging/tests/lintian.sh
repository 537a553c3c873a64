#!/usr/bin/env bash
# lintian's verdict on the .deb: no error; its notes are shown either way.
#   lintian.sh DEB VERSION
source "$(dirname "$0")/harness.sh"
deb=$1

lintian_out=$work/lintian.txt
if lintian --fail-on error --display-info "$deb" >"$lintian_out" 2>&1; then echo "ok: lintian"; else
  fail "lintian"
fi
grep -v 'running with root privileges' "$lintian_out" || true
