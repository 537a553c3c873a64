# Sourced by the end-to-end scripts, which run on the build's private Xvfb display: ctest starts
# it as a fixture and hands it over in DISPLAY (scripts/lib/xvfb.sh).
# shellcheck shell=bash
source "$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib" && pwd)/common.sh"

# Ends the script when this process could set the clock (these runs never may) or has no display.
require_drop_and_display() {
  if has_cap_sys_time; then
    echo "$1: CAP_SYS_TIME is effective; run inside capsh --drop=cap_sys_time" >&2
    exit 1
  fi
  if [ -z "${DISPLAY:-}" ]; then
    echo "$1: no DISPLAY; ctest runs it on the build's Xvfb" >&2
    exit 1
  fi
}

# The Debian libfaketime library that pins the clock reading.
faketime_library() { dpkg -L libfaketime | grep '/libfaketime.so.1$' | head -n1; }
