#!/usr/bin/env bash
# A set-uid root copy of the packaged program, started by nobody, refuses to start and says why.
# Only where the kernel honours set-uid here and the bounding set cannot hand out CAP_SYS_TIME;
# elsewhere the check is skipped.
#   setuid.sh DEB VERSION
source "$(dirname "$0")/harness.sh"
unpack "$1"

cp "$root/usr/bin/clockshift" "$work/clockshift-suid" && chmod 4755 "$work/clockshift-suid"
cp /usr/bin/id "$work/id-suid" && chmod 4755 "$work/id-suid"
bnd=$(awk '/^CapBnd:/ {print $2}' /proc/self/status)
if (((16#$bnd >> 25) & 1)); then
  skip "set-uid refusal: CAP_SYS_TIME is in the bounding set"
elif [ "$(setpriv --reuid=65534 --regid=65534 --clear-groups "$work/id-suid" -u)" != 0 ]; then
  skip "set-uid refusal: set-uid is not honoured here"
fi
status=0
out=$(timeout 10 setpriv --reuid=65534 --regid=65534 --clear-groups env -i \
  QT_QPA_PLATFORM=offscreen DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent \
  "$work/clockshift-suid" </dev/null 2>&1) || status=$?
same "a set-uid copy refuses to start" "$status" 1
check "and says why" grep -q set-uid <<<"$out"
