#!/usr/bin/env bash
# Runs a command on an Xvfb display of its own, which ends with it: tests that run side by side
# never share a display, so none finds another's windows or waits for them to go.
#   xvfb.sh COMMAND...
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/common.sh"
dir=$(mktemp -d)
xvfb_pid=
finish() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap finish EXIT

# A test's time limit is at most 300 s: the server never outlives it by much, even when the test
# is killed.
if ! start_xvfb "$dir/display" 600; then
  echo "xvfb.sh: Xvfb did not start" >&2
  exit 1
fi
DISPLAY=$xvfb_display "$@"
