#!/usr/bin/env bash
# lintian's verdict on the .deb: not one tag, down to the pedantic ones; its output is shown
# either way.
#   lintian.sh DEB VERSION
source "$(dirname "$0")/harness.sh"
deb=$1

lintian_out=$work/lintian.txt
status=0
lintian --fail-on error,warning,info,pedantic --display-info --pedantic --display-experimental \
  "$deb" >"$lintian_out" 2>&1 || status=$?
grep -v 'running with root privileges' "$lintian_out" >"$work/tags" || true
cat "$work/tags"
if [ "$status" -eq 0 ] && [ ! -s "$work/tags" ]; then echo "ok: lintian"; else
  fail "lintian (status $status)"
fi
