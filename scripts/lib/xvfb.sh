#!/usr/bin/env bash
# Runs a command on an Xvfb display of its own, which ends with it: tests that run side by side
# never share a display, so none finds another's windows or waits for them to go.
#   xvfb.sh COMMAND...
set -euo pipefail
dir=$(mktemp -d)
server=
finish() {
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap finish EXIT

# Without the caller's output pipe, which the server would hold open. A test's time limit is at
# most 300 s; the server never outlives it by much even when the test is killed.
timeout 600 Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" \
  </dev/null >/dev/null 2>&1 &
server=$!
for _ in $(seq 200); do
  [ -s "$dir/display" ] && break
  sleep 0.05
done
if [ ! -s "$dir/display" ]; then
  echo "xvfb.sh: Xvfb did not start" >&2
  exit 1
fi
DISPLAY=":$(head -n1 "$dir/display")" "$@"
