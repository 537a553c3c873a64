#!/usr/bin/env bash
# Losing the display never crashes the program: its X server or its Wayland compositor (weston,
# mutter, KWin or sway, private to this run; compositor.sh) ends while the program
#   idle     shows its window;
#   box      shows the error box of a refused change (the kernel refuses in a user namespace);
#   pending  waits for the time service's answer (a private bus where python-dbusmock plays the
#            service, which never answers in time, and polkit, which allows).
# The program must end on its own with status 1 and one line on stderr. 設定 is pressed over
# AT-SPI, so the same steps run on both kinds of display. Never with the right to set the clock.
# Usage: display_loss.sh PROGRAM x11|weston|mutter|kwin|sway idle|box|pending
set -euo pipefail
prog=$(realpath "$1")
kind=$2
state=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
source "$here/../../scripts/lib/xvfb.sh"
source "$here/system_bus.sh"
source "$here/compositor.sh"

require_drop display_loss
own_session "$@"
fail() {
  echo "display_loss ($kind, $state): $*" >&2
  sed 's/^/  program: /' "$tmp/err" >&2 || true
  exit 1
}

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C.UTF-8 TZ=Asia/Tokyo
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$tmp/no-system-bus
unset DISPLAY WAYLAND_DISPLAY
case "$kind" in
x11)
  start_xvfb "$tmp/display" 300 || fail "Xvfb did not start"
  server=$xvfb_pid
  pids+=($server)
  export DISPLAY=$xvfb_display QT_QPA_PLATFORM=xcb
  ;;
weston | mutter | kwin | sway)
  start_compositor "$kind" headless || fail "no compositor"
  server=$compositor_pid
  export QT_QPA_PLATFORM=wayland
  ;;
*) fail "unknown display kind" ;;
esac

runner=(unshare --user --map-root-user "$prog")
if [ "$state" = pending ]; then
  start_private_system_bus
  start_mock timedated org.freedesktop.timedate1 '{"NTP": false}'
  start_mock polkitd org.freedesktop.PolicyKit1
  bus_call org.freedesktop.PolicyKit1 /org/freedesktop/PolicyKit1/Authority \
    org.freedesktop.DBus.Mock SetAllowed as 1 org.freedesktop.timedate1.set-time
  bus_call org.freedesktop.timedate1 /org/freedesktop/timedate1 org.freedesktop.DBus.Mock \
    AddMethod sssss org.freedesktop.timedate1 SetTime xbb '' 'time.sleep(60)'
  # The sleeping mock answers nothing, so the request is seen on the bus.
  busctl --address="$DBUS_SYSTEM_BUS_ADDRESS" monitor >"$tmp/monitor.log" 2>&1 &
  pids+=($!)
  runner=("$prog")
fi
set_time_sent() { grep -q 'Member=SetTime' "$tmp/monitor.log"; }

timeout 60 "${runner[@]}" >"$tmp/out" 2>"$tmp/err" &
prog_pid=$!
pids+=($prog_pid)
app=org.clockshift.Clockshift
/usr/bin/python3 "$here/atspi_read.py" "$app" 30 >"$tmp/texts" || fail "the window never showed"
# 設定 waits for an offset.
press_set() {
  /usr/bin/python3 "$here/atspi_edit.py" "$app" 秒 1 || fail "AT-SPI write"
  sleep 0.2
  /usr/bin/python3 "$here/atspi_press.py" "$app" 設定 || fail "no button"
}
case "$state" in
idle) ;;
box)
  press_set
  for _ in $(seq 100); do
    /usr/bin/python3 "$here/atspi_read.py" "$app" 5 >"$tmp/texts" 2>/dev/null || true
    grep -q '時刻を変更できませんでした。' "$tmp/texts" && break
    sleep 0.1
  done
  grep -q '時刻を変更できませんでした。' "$tmp/texts" || fail "no error box: $(cat "$tmp/texts")"
  ;;
pending)
  press_set
  for _ in $(seq 100); do set_time_sent && break; sleep 0.1; done
  set_time_sent || fail "no request to the time service"
  ;;
*) fail "unknown state" ;;
esac
sleep 0.3
kill -0 "$prog_pid" 2>/dev/null || fail "the program ended before the display did"

kill "$server"
status=0
wait "$prog_pid" || status=$?
[ "$status" = 1 ] || fail "exit status $status"
# Qt's Wayland plug-in may report the loss from two threads at once: still one line.
[ "$(grep -c . "$tmp/err")" = 1 ] || fail "expected one line on stderr"
echo "display_loss ($kind, $state): status 1, stderr: $(cat "$tmp/err")"
