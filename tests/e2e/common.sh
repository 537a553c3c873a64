# Sourced by the end-to-end scripts, which run on an Xvfb display of their own: ctest starts them
# through scripts/lib/xvfb.sh, which hands it over in DISPLAY.
# shellcheck shell=bash
source "$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib" && pwd)/clock_right.sh"

# Ends the script when this process could set the clock: these runs never may.
require_drop() { refuse_clock_right "$1"; }

# The same, and also when there is no display.
require_drop_and_display() {
  require_drop "$1"
  if [ -z "${DISPLAY:-}" ]; then
    echo "$1: no DISPLAY; ctest runs it on an Xvfb of its own" >&2
    exit 1
  fi
}

# The Debian libfaketime library that pins the clock reading.
faketime_library() { dpkg -L libfaketime | grep '/libfaketime.so.1$' | head -n1; }

# Re-runs the calling script ("$0" "$@") in a session bus and a runtime folder of its own: AT-SPI
# needs the bus, the accessibility bus it starts puts its socket in the folder (as a compositor
# does), and runs side by side must not share them. Inside, sets tmp, a scratch folder, and pids,
# the processes to end when the script does.
own_session() {
  if [ -z "${CLOCKSHIFT_E2E_BUS:-}" ]; then
    CLOCKSHIFT_E2E_BUS=1 XDG_RUNTIME_DIR=$(mktemp -d)
    export CLOCKSHIFT_E2E_BUS XDG_RUNTIME_DIR
    exec timeout 170 dbus-run-session -- bash "$0" "$@"
  fi
  tmp=$(mktemp -d)
  pids=()
  trap end_session EXIT
}
end_session() {
  for p in "${pids[@]}"; do end_tree "$p"; done
  wait 2>/dev/null || true
  rm -rf "$tmp" "$XDG_RUNTIME_DIR"
}

# Ends process $1 and everything it started, its descendants first: strace writing to a file
# ignores SIGTERM and waits for its command, which would keep a run that failed waiting until
# its time limit.
end_tree() {
  local child
  for child in $(pgrep -P "$1"); do end_tree "$child"; done
  kill "$1" 2>/dev/null || true
}

# Closes the warning box $1 with Return and waits for the program $2 to end; false when it
# does not end within 5 s.
close_warning_and_wait() {
  xdotool windowfocus --sync "$1"
  sleep 0.5 # a box takes keys once the keyboard was quiet for half a second
  xdotool key Return
  for _ in $(seq 100); do
    kill -0 "$2" 2>/dev/null || return 0
    sleep 0.05
  done
  return 1
}
