# Sourced by the end-to-end scripts: a private Xvfb display for this run, torn down on exit with
# everything else the script started (its PIDs in the array pids, its scratch folder in tmp).
# shellcheck shell=bash

# Ends the script when this process could set the clock: these runs never may.
refuse_clock_right() {
  local eff
  eff=$(awk '/^CapEff:/ {print $2}' /proc/self/status)
  if (( (16#$eff >> 25) & 1 )); then
    echo "$1: CAP_SYS_TIME is effective; run inside capsh --drop=cap_sys_time" >&2
    exit 1
  fi
}

# Starts Xvfb on a free display and exports DISPLAY. Needs tmp set.
start_xvfb() {
  exec 3>"$tmp/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
  export DISPLAY=":$(head -n1 "$tmp/display")"
}

# The Debian libfaketime library that pins the clock reading.
faketime_library() { dpkg -L libfaketime | grep '/libfaketime.so.1$' | head -n1; }
