#!/usr/bin/env bash
# A private Xvfb display for the tests of one build tree.
#   xvfb.sh DIR start | stop     the CTest fixture around the tests that need an X server; DIR
#                                keeps the display's number and the server's PID
#   xvfb.sh DIR run COMMAND...   runs COMMAND on that display
set -euo pipefail
dir=$1 action=$2
shift 2

stop() {
  if [ -s "$dir/pid" ]; then kill "$(cat "$dir/pid")" 2>/dev/null || true; fi
  rm -f "$dir/pid" "$dir/display"
}

case $action in
start)
  stop
  mkdir -p "$dir"
  # In a session of its own and without CTest's output pipe, which it would hold open.
  setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" \
    </dev/null >/dev/null 2>&1 &
  echo $! >"$dir/pid"
  for _ in $(seq 200); do
    [ -s "$dir/display" ] && exit 0
    sleep 0.05
  done
  echo "xvfb.sh: Xvfb did not start" >&2
  exit 1
  ;;
stop) stop ;;
run)
  DISPLAY=":$(head -n1 "$dir/display")"
  export DISPLAY
  exec "$@"
  ;;
*)
  echo "usage: xvfb.sh DIR start | stop | run COMMAND..." >&2
  exit 2
  ;;
esac
