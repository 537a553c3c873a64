#!/usr/bin/env bash
# The shift's error through the time service: Debian's systemd-timedated on a private bus
# (python-dbusmock plays polkit, allowing, and the systemd manager it asks about NTP units) gets
# N relative SetTime requests from an unprivileged caller, as the program sends them. For a
# relative change the service reads the clock only when it applies the change, after polkit's
# answer, and adds the time it spent since the request came in. What it then sets is compared
# with the true time at its clock_settime: the preloaded probe reads the clock right there, and
# strace stamps the same call. Inside the capability drop the kernel refuses every change
# (EPERM), which the service reports; the values it tried are what counts. Run it inside
# capsh --drop=cap_sys_time.
# Usage: run.sh BUILD_DIR [N] [OFFSET_US]
set -euo pipefail
build=${1:?usage: run.sh BUILD_DIR [N] [OFFSET_US]}
runs=${2:-50}
offset_us=${3:-750000}
here=$(cd "$(dirname "$0")" && pwd)
probe=$(realpath "$build/bench/timedated/settime_probe.so")
[ -f "$probe" ] || { echo "run.sh: $probe is not built (linux-release preset)" >&2; exit 1; }
source "$here/../../scripts/lib/clock_right.sh"
refuse_clock_right run.sh

tmp=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$tmp"' EXIT
source "$here/../../tests/e2e/system_bus.sh"
start_private_system_bus
start_mock polkitd org.freedesktop.PolicyKit1 >/dev/null
bus_call org.freedesktop.PolicyKit1 /org/freedesktop/PolicyKit1/Authority \
  org.freedesktop.DBus.Mock SetAllowed as 1 org.freedesktop.timedate1.set-time >/dev/null
start_systemd_mock off >/dev/null
timeout 600 strace -f -qq -ttt --seccomp-bpf -e trace=clock_settime -o "$tmp/strace.log" \
  env LD_PRELOAD="$probe" /lib/systemd/systemd-timedated >/dev/null 2>"$tmp/probe.log" &
pids+=($!)
wait_for_name org.freedesktop.timedate1
# The caller is nobody: the service skips polkit for a caller it deems privileged.
chmod 755 "$tmp"
for _ in $(seq "$runs"); do
  timeout 30 setpriv --reuid=65534 --regid=65534 --clear-groups \
    busctl --address="$DBUS_SYSTEM_BUS_ADDRESS" call org.freedesktop.timedate1 \
    /org/freedesktop/timedate1 org.freedesktop.timedate1 SetTime xbb "$offset_us" true false \
    >/dev/null 2>&1 || true
done

# Error = what was set - (true time at the call + offset), in microseconds.
awk -v off="$offset_us" '$1 == "settime" {print ($2 - $3) / 1000 - off}' "$tmp/probe.log" |
  sort -g >"$tmp/probe.err"
grep 'clock_settime(CLOCK_REALTIME' "$tmp/strace.log" |
  sed -E 's/^[0-9]+ +([0-9.]+) .*tv_sec=([0-9]+), tv_nsec=([0-9]+).*/\1 \2 \3/' |
  awk -v off="$offset_us" '{printf "%.3f\n", ($2 * 1e6 + $3 / 1e3) - $1 * 1e6 - off}' |
  sort -g >"$tmp/strace.err"
grep -q 'EPERM' "$tmp/strace.log" || { echo "run.sh: the service's clock call was not refused" >&2; exit 1; }
summary() {
  awk -v what="$1" '{v[NR] = $1} END {
    if (NR == 0) {print what ": no samples"; exit 1}
    printf "%s: %d calls, error median %.1f us, min %.1f us, max %.1f us\n",
      what, NR, v[int((NR + 1) / 2)], v[1], v[NR]}' "$2"
}
summary "probe (clock read at the call)" "$tmp/probe.err"
summary "strace (time stamp of the call)" "$tmp/strace.err"
