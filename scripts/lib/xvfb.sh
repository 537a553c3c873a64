#!/usr/bin/env bash
# Xvfb displays. Sourced, it defines start_xvfb and exports nothing. Run, it runs a command on an
# Xvfb display of its own, which ends with it: tests that run side by side never share a display,
# so none finds another's windows or waits for them to go.
#   xvfb.sh COMMAND...
# shellcheck shell=bash

# Starts an Xvfb on the first free display for at most LIMIT seconds, its screen SCREEN
# (1024x768x24 unless given), and writes the display's number to FILE; sets xvfb_pid and
# xvfb_display (":N"). False when the server is not up within 10 s. It gets none of the caller's
# output, which a reader of a pipe would wait for. The server never resets: a reset when its last
# client leaves (a short-lived helper that looked at the display) refuses the client that
# connects meanwhile, and forgets the root window's properties.
#   start_xvfb FILE LIMIT [SCREEN]
start_xvfb() {
  local file=$1 limit=$2 screen=${3:-1024x768x24} _
  timeout "$limit" Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$file" \
    </dev/null >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do
    if [ -s "$file" ]; then
      xvfb_display=":$(head -n1 "$file")"
      return 0
    fi
    sleep 0.05
  done
  return 1
}

# Run rather than sourced: the command on a display of its own.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  dir=$(mktemp -d)
  xvfb_pid=
  finish() {
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$dir"
  }
  trap finish EXIT

  # A test's time limit is at most 300 s: the server never outlives it by much, even when the
  # test is killed.
  if ! start_xvfb "$dir/display" 600; then
    echo "xvfb.sh: Xvfb did not start" >&2
    exit 1
  fi
  DISPLAY=$xvfb_display "$@"
fi
