#!/usr/bin/env bash
# Wine for the Windows build's programs, in the build's own quiet prefix. Windows of the tests
# live in Wine's null graphics driver: real windows and messages, no X server needed.
#   wine.sh PREFIX run PROGRAM [ARGUMENTS...]  the emulator of the tests and of their discovery
#   wine.sh PREFIX start | stop                the CTest fixture around the Windows tests
# Wine's server and service processes outlive the program that started them; CTest would wait
# for them to let go of its output pipes, so none of them is ever handed one.
set -euo pipefail
# Quiet but for a process that could not lay out its memory: now and then one of Debian's Wine
# ends at its start with "failed to map the shared user data" (tests/e2e/windows/wine_desktop.sh).
export WINEPREFIX=$1 WINEDEBUG=-all,err+virtual WINEDLLOVERRIDES="mscoree,mshtml="
action=$2
shift 2

case $action in
run)
  out=$(mktemp) err=$(mktemp)
  trap 'rm -f "$out" "$err"' EXIT
  for attempt in 1 2; do
    status=0
    wine "$@" </dev/null >"$out" 2>"$err" || status=$?
    # A program whose start Wine gave up never ran: it runs once more.
    [ "$status" != 0 ] && [ "$attempt" = 1 ] &&
      grep -q 'failed to map the shared user data' "$err" || break
    echo "wine.sh: Wine could not start $1, once more:" >&2
    cat "$err" >&2
  done
  cat "$out"
  cat "$err" >&2
  exit "$status"
  ;;
start)
  mkdir -p "$WINEPREFIX"
  {
    # A persistent server of its own, also when the discovery of the tests left one behind.
    restart() {
      wineserver -k || true
      wineserver -w || true
      wineserver -p
      wine wineboot || true
    }
    restart
    if ! wine reg query 'HKCU\Software\Wine\Drivers' /v Graphics | grep -q null; then
      wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f
      restart
    fi
  } </dev/null >/dev/null 2>&1
  ;;
stop)
  # No later run inherits this server.
  wineserver -k </dev/null >/dev/null 2>&1 || true
  ;;
*)
  echo "usage: wine.sh PREFIX run PROGRAM [ARGUMENTS...] | start | stop" >&2
  exit 2
  ;;
esac
