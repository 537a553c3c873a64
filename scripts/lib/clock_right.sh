# The right to set the clock (CAP_SYS_TIME), which the checks, trials and benchmarks never hold.
# Sourcing defines the functions, and exports nothing.
# shellcheck shell=bash

# True when CAP_SYS_TIME (bit 25) is in this process's effective set.
has_cap_sys_time() {
  local eff
  eff=$(awk '/^CapEff:/ {print $2}' /proc/self/status)
  (( (16#$eff >> 25) & 1 ))
}

# Ends the calling script, named NAME in the message, when this process could set the clock:
# the checks, trials and benchmarks never may.
refuse_clock_right() {
  if has_cap_sys_time; then
    echo "$1: CAP_SYS_TIME is effective; run inside capsh --drop=cap_sys_time" >&2
    exit 1
  fi
}

# Re-runs the calling script, given as "$0" "$@", without CAP_SYS_TIME (capsh drops it from the
# bounding set too, so nothing started later can regain it); refuses to go on when the right is
# still effective after the drop. Every script that builds or tests starts with it.
drop_clock_right() {
  if has_cap_sys_time; then
    if [ "${CLOCKSHIFT_CAP_DROPPED:-}" = 1 ]; then
      echo "FATAL: CAP_SYS_TIME is still effective after the drop; not going on." >&2
      grep -E '^Cap(Eff|Bnd):' /proc/self/status >&2
      exit 1
    fi
    if ! command -v capsh >/dev/null; then
      source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
      ensure_packages libcap2-bin
    fi
    export CLOCKSHIFT_CAP_DROPPED=1
    exec capsh --drop=cap_sys_time -- -c 'exec bash "$0" "$@"' "$@"
  fi
  if [ "${CLOCKSHIFT_CAP_DROPPED:-}" = 1 ]; then
    echo "CAP_SYS_TIME dropped: $(grep -E '^CapEff:' /proc/self/status)"
  fi
}
