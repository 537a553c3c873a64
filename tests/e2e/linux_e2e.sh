#!/usr/bin/env bash
# End to end on Linux: the real program on Xvfb, real key and mouse events (xdotool) on controls
# found by their accessible names, the window's texts read over AT-SPI, and the clock call
# observed with strace. Never with the right
# to set the clock, and never near the system bus: DBUS_SYSTEM_BUS_ADDRESS leads nowhere or to a
# private bus of this run, where python-dbusmock plays the time service and polkit.
#   shift           in a user namespace, where the program sees CAP_SYS_TIME: strace answers the
#                   offset call itself (the kernel never sees it) and shows its record;
#   shift-dst       the same in Europe/Berlin, half a second before the clocks go forward: the
#                   labels show the time before and the time the clock reads after the change;
#   kernel-refused  the same, but the kernel answers and refuses: the error box appears;
#   refused         without the capability and without a time service: the warning, then the
#                   program ends;
#   service         without the capability; polkit allows: one SetTime with the typed offset,
#                   relative, interactive;
#   service-wait    the same, the service answering after 3 s: keys and clicks meanwhile reach
#                   nothing, so one request only and the fields as they were;
#   service-ntp     the same, but the service refuses as it does while synchronisation is on:
#                   the error box names the cause and how to pause it;
#   service-refused without the capability; polkit refuses: the warning, then the program ends;
#   polkit-absent   without the capability; the time service but no polkit on the bus: the
#                   warning names polkit's absence;
#   polkit-error    the same with a polkit whose check fails with an error: the warning names it;
#   service-again   the bus and its services go away after the start and come back: the click
#                   connects again and finds the service;
#   service-ends    the service ends during the request: the box says so, not "no answer";
#   service-long    the service's message is 10,000 characters without a space, then 1 MB: each
#                   box fits the screen and comes at once;
#   try             scripts/run --try's start beside a private bus whose services would allow
#                   everything: the program sends nothing to any bus and the kernel refuses;
#   timedated       the real peer: Debian's systemd-timedated on the private bus (the mock plays
#                   polkit and the systemd manager it asks about NTP units), the program as an
#                   unprivileged user (timedated skips polkit for root): the service asks polkit,
#                   cannot set the clock in the capability drop and refuses; the box says so;
#   fields          in a user namespace, untraced: types, clicks and writes over AT-SPI into the
#                   offset fields, as a user and a screen reader's client may, and reads them.
# Usage: linux_e2e.sh PROGRAM ARTIFACT_DIR MODE
set -euo pipefail
prog=$(realpath "$1")
art=$2
mode=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
source "$here/system_bus.sh"

require_drop_and_display linux_e2e
own_session "$@"
mkdir -p "$art"

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C.UTF-8 TZ=Asia/Tokyo
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$tmp/no-system-bus

timedate=(org.freedesktop.timedate1 /org/freedesktop/timedate1)
case "$mode" in
service* | try | timedated | polkit-*)
  start_private_system_bus
  [ "$mode" = timedated ] || start_mock timedated org.freedesktop.timedate1 '{"NTP": false}'
  [ "$mode" = polkit-absent ] || start_mock polkitd org.freedesktop.PolicyKit1
  if [ "$mode" = polkit-error ]; then
    bus_call org.freedesktop.PolicyKit1 /org/freedesktop/PolicyKit1/Authority \
      org.freedesktop.DBus.Mock AddMethod sssss org.freedesktop.PolicyKit1.Authority \
      CheckAuthorization '(sa{sv})sa{ss}us' '(bba{ss})' \
      "raise dbus.exceptions.DBusException('broken', name='org.freedesktop.PolicyKit1.Error.Failed')"
  elif [ "$mode" != service-refused ] && [ "$mode" != polkit-absent ]; then
    bus_call org.freedesktop.PolicyKit1 /org/freedesktop/PolicyKit1/Authority \
      org.freedesktop.DBus.Mock SetAllowed as 1 org.freedesktop.timedate1.set-time
  fi
  if [ "$mode" = timedated ]; then
    # The real service in place of the mock, asking the mocked manager about its NTP unit.
    start_systemd_mock off
    strace -f -qq -ttt -e trace=clock_settime,clock_adjtime,settimeofday,recvmsg \
      -o "$tmp/timedated.strace" /lib/systemd/systemd-timedated >"$tmp/timedated.log" 2>&1 &
    pids+=($!)
    wait_for_name org.freedesktop.timedate1
    # The unprivileged program reaches the bus, the display and its runtime folder.
    chmod 755 "$tmp"
    install -d -m 700 -o 65534 -g 65534 "$tmp/nobody-runtime"
  fi
  if [ "$mode" = service-wait ]; then
    bus_call "${timedate[@]}" org.freedesktop.DBus.Mock AddMethod sssss org.freedesktop.timedate1 \
      SetTime xbb '' 'time.sleep(3)'
  fi
  if [ "$mode" = service-ends ]; then
    bus_call "${timedate[@]}" org.freedesktop.DBus.Mock AddMethod sssss org.freedesktop.timedate1 \
      SetTime xbb '' 'os._exit(0)'
  fi
  if [ "$mode" = service-long ]; then
    # The first call sends 10,000 characters without a space, every later one a megabyte.
    bus_call "${timedate[@]}" org.freedesktop.DBus.Mock AddMethod sssss org.freedesktop.timedate1 \
      SetTime xbb '' "raise dbus.exceptions.DBusException(('x' * 10000) if len(self.GetCalls()) < 2 else ('<b>エラー</b> ' * 100000), name='org.example.Error')"
  fi
  if [ "$mode" = service-ntp ]; then
    # What the real service answers while automatic synchronisation is on.
    bus_call "${timedate[@]}" org.freedesktop.DBus.Mock AddMethod sssss org.freedesktop.timedate1 \
      SetTime xbb '' "raise dbus.exceptions.DBusException('Automatic time synchronization is enabled', name='org.freedesktop.timedate1.AutomaticTimeSyncEnabled')"
  fi
  busctl --address="$DBUS_SYSTEM_BUS_ADDRESS" monitor >"$tmp/monitor.log" 2>&1 &
  pids+=($!)
  sleep 0.5
  # The address a system names, without the server's identity, which a restart changes.
  bus_pids=("${pids[@]}")
  [ "$mode" = service-again ] && export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$tmp/system_bus_socket
  ;;
esac
set_time_calls() { bus_call "${timedate[@]}" org.freedesktop.DBus.Mock GetCalls | grep -o '"SetTime"[^"]*' || true; }

# The clock reading is pinned; the monotonic clock runs on so that the toolkit's timers work.
faketime_lib=$(faketime_library)
reading='2024-12-31 23:59:59.500'
shown_before='2024/12/31 23:59:59:500' shown_after='2025/01/01 00:00:00:250'
if [ "$mode" = shift-dst ]; then
  export TZ=Europe/Berlin
  reading='2026-03-29 01:59:59.500'
  shown_before='2026/03/29 01:59:59:500' shown_after='2026/03/29 03:00:00:250'
fi
trace=(strace -f -qq -e trace=clock_adjtime,clock_settime,settimeofday -o "$tmp/strace.log")
# strace answers the offset call in place of the kernel; the program then goes on to the
# hardware clock, so every RTC device is covered with /dev/null in a mount namespace first.
[[ $mode == shift* ]] && trace+=(-e inject=clock_adjtime:retval=0)
runner=("${trace[@]}"
  env LD_PRELOAD="$faketime_lib" FAKETIME="$reading" FAKETIME_DONT_FAKE_MONOTONIC=1 "$prog")
case "$mode" in
shift | shift-dst | kernel-refused)
  runner=(unshare --user --map-root-user --mount bash -c
    'for rtc in /dev/rtc*; do [ -e "$rtc" ] && mount --bind /dev/null "$rtc"; done; exec "$@"'
    rtc-cover "${runner[@]}") ;;
try) runner=("${trace[@]}" bash "$here/../../scripts/lib/try.sh"
  env LD_PRELOAD="$faketime_lib" FAKETIME="$reading" FAKETIME_DONT_FAKE_MONOTONIC=1 "$prog") ;;
# Typed characters beyond the keyboard's own come through a key that xdotool maps for a moment
# only: the program must read it before the mapping goes, which a traced program may not.
fields) runner=(unshare --user --map-root-user "$prog") ;;
timedated) runner=("${trace[@]}" setpriv --reuid=65534 --regid=65534 --clear-groups
  env HOME=/ XDG_RUNTIME_DIR="$tmp/nobody-runtime" XDG_CACHE_HOME="$tmp/nobody-runtime"
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=0
  LD_PRELOAD="$faketime_lib" FAKETIME="$reading" FAKETIME_DONT_FAKE_MONOTONIC=1 "$prog") ;;
esac
"${runner[@]}" >"$tmp/out.log" 2>&1 &
prog_pid=$!
pids+=($prog_pid)

fail() {
  echo "linux_e2e ($mode): $*" >&2
  import -window root "$art/linux-e2e-$mode-failure.png" 2>/dev/null || true
  sed 's/^/  program: /' "$tmp/out.log" >&2 || true
  exit 1
}
find_window() { timeout 15 xdotool search --sync --onlyvisible --name "$1" | head -n1; }
texts() { /usr/bin/python3 "$here/atspi_read.py" org.clockshift.Clockshift 30; }
# A label whose accessible name or text is exactly $1.
has_label() { awk -F'\t' -v want="$1" '$1 == "label" && ($2 == want || $3 == want) {found = 1} END {exit !found}' "$tmp/texts"; }

# Types 1 s and -250 ms into the window and clicks 設定.
type_offset() {
  win=$(find_window 'システム時刻設定') || fail "no window"
  xdotool windowfocus --sync "$win"
  sleep 0.3
  # The focus starts in the seconds field with its text selected.
  xdotool type --delay 40 '1'
  xdotool key --delay 40 Down
  xdotool type --delay 40 -- '-250'
}
# The controls' centres on the screen, found by their accessible names while the program answers,
# so that the clicks stay real mouse clicks also while it waits for the time service.
declare -A place=()
find_controls() {
  local name x y
  while IFS=$'\t' read -r name x y; do place[$name]="$x $y"; done < <(
    /usr/bin/python3 "$here/atspi_place.py" org.clockshift.Clockshift 設定 秒 ミリ秒)
  [ "${#place[@]}" = 3 ] || fail "the controls were not found by name"
}
# A mouse click on the control of this accessible name.
click_control() {
  [ -n "${place[$1]:-}" ] || find_controls
  # shellcheck disable=SC2086 # the place is two numbers
  xdotool mousemove ${place[$1]} click 1
}
# Clicks 設定. The program run as another user is not on this session's accessibility bus: there
# the focus moves to the button with Tab and Return presses it.
click_set() {
  if [ "$mode" = timedated ]; then
    xdotool key --delay 40 Tab Return
  else
    click_control 設定
  fi
}
type_and_click() {
  type_offset
  click_set
}
# A reader hears which time each label shows, then the time.
labels_show_the_shift() {
  has_label "設定前の時刻 $shown_before" || fail "Lb_OrgTime: $(cat "$tmp/texts")"
  has_label "設定後の時刻 $shown_after" || fail "Lb_DstTime: $(cat "$tmp/texts")"
}
# A fixed-size window or box: the window manager is offered no maximize (Motif hints: functions,
# then decorations, without their maximize bits).
no_maximize() {
  local motif functions decorations
  motif=$(xprop -id "$1" -notype _MOTIF_WM_HINTS | sed 's/.*= //')
  IFS=', ' read -r _ functions decorations _ <<<"$motif"
  (( (functions & 0x10) == 0 && (decorations & 0x40) == 0 )) || fail "maximize offered: $motif"
}
# Waits for the error box, reads the texts and keeps a screenshot.
error_box() {
  box=$(find_window '^clockshift$') || fail "no error box"
  no_maximize "$box"
  sleep 0.3
  texts >"$tmp/texts" || fail "no accessible texts"
  import -window root "$art/linux-e2e-$mode.png"
  grep -q '時刻を変更できませんでした。' "$tmp/texts" || fail "error text: $(cat "$tmp/texts")"
}
# Closes the error box with Return: the program and its window stay.
close_error_box() {
  xdotool windowfocus --sync "$box"
  sleep 0.5 # a box takes keys once the keyboard was quiet for half a second
  xdotool key Return
  # Gone before the next step: a box still open would take the next click's place.
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^clockshift$' >/dev/null || break
    sleep 0.1
  done
  xdotool search --onlyvisible --name '^clockshift$' >/dev/null && fail "the error box stayed"
  kill -0 "$prog_pid" 2>/dev/null || fail "the program ended after the error"
  xdotool search --onlyvisible --name 'システム時刻設定' >/dev/null || fail "the window went away"
}
end_program() {
  kill "$(xdotool getwindowpid "$win")"
  wait "$prog_pid" || true
}
clock_calls() { grep -E 'clock_adjtime\(|clock_settime\(|settimeofday\(' "$tmp/strace.log" || true; }

case "$mode" in
shift | shift-dst)
  win=$(find_window 'システム時刻設定') || fail "no window"
  # The window manager gets the program's icon, width and height first.
  icon=$(xprop -id "$win" -notype 32c _NET_WM_ICON)
  [[ $icon == "_NET_WM_ICON = 32, 32, "* ]] || fail "window icon: ${icon:0:80}"
  # The desktop matches the window to its menu entry by the class.
  class=$(xprop -id "$win" -notype WM_CLASS)
  [ "$class" = 'WM_CLASS = "clockshift", "org.clockshift.Clockshift"' ] || fail "window class: $class"
  no_maximize "$win"
  xprop -id "$win" WM_NORMAL_HINTS | grep -q 'maximum size: 326 by 236' || fail "no fixed size"
  type_and_click
  sleep 0.5
  texts >"$tmp/texts" || fail "no accessible texts"
  import -window "$win" "$art/linux-e2e${mode#shift}.png"
  labels_show_the_shift
  if xdotool search --onlyvisible --name '^clockshift$' >/dev/null; then fail "an error box after a change that happened"; fi
  end_program
  # One offset call of exactly 1 s - 250 ms, normalised; nothing else touches the clock.
  want='clock_adjtime(CLOCK_REALTIME, {modes=ADJ_SETOFFSET|ADJ_NANO, '
  want_time='time={tv_sec=0, tv_usec=750000000}'
  calls=$(clock_calls)
  [ "$(printf '%s\n' "$calls" | grep -c .)" = 1 ] || fail "expected one clock call, got: $calls"
  [[ $calls == *"$want"*"$want_time"*"(INJECTED)" ]] || fail "clock call: $calls"
  echo "linux_e2e ($mode): $shown_before -> $shown_after; $(printf '%s' "$calls" | sed 's/^[0-9]* //; s/, freq=.*time=/, … time=/; s/, tick=.*) =/) =/')"
  ;;
kernel-refused)
  type_and_click
  error_box
  grep -q '(EPERM)' "$tmp/texts" || fail "error cause: $(cat "$tmp/texts")"
  labels_show_the_shift
  close_error_box
  calls=$(clock_calls)
  [[ $calls == *"clock_adjtime(CLOCK_REALTIME, "*") = -1 EPERM"* ]] || fail "clock call: $calls"
  [ "$(printf '%s\n' "$calls" | grep -c .)" = 1 ] || fail "expected one clock call, got: $calls"
  end_program
  echo "linux_e2e (kernel-refused): EPERM reported in the error box, window kept"
  ;;
refused | service-refused | polkit-absent | polkit-error)
  box=$(find_window '警告') || fail "no warning box"
  sleep 0.3
  texts >"$tmp/texts" || fail "no accessible texts"
  import -window root "$art/linux-e2e-$mode.png"
  grep -q '管理者として実行してください。' "$tmp/texts" || fail "warning text: $(cat "$tmp/texts")"
  # The second line: the cause and a way out that keeps the window running as the user.
  case "$mode" in
  refused) cause='システムバスに接続できません。システムバス (dbus) を起動してください。' ;;
  service-refused) cause='polkit が、このユーザーに時刻の変更を許可していません。管理者に org.freedesktop.timedate1.set-time の許可を求めてください。' ;;
  polkit-absent) cause='polkit (権限を確かめるサービス) がシステムバスにありません。polkit (polkitd) をインストールして起動してください。' ;;
  polkit-error) cause='polkit がエラーを返しました (org.freedesktop.PolicyKit1.Error.Failed)。管理者に polkit の設定を確かめてもらってください。' ;;
  esac
  grep -qF "$cause" "$tmp/texts" || fail "warning cause: $(cat "$tmp/texts")"
  close_warning_and_wait "$box" "$prog_pid" || fail "the program did not end after the warning"
  status=0
  wait "$prog_pid" || status=$?
  # A refused start is a failure of the program's start: status 1, as the manual says.
  [ "$status" = 1 ] || fail "exit status $status"
  [ -z "$(clock_calls)" ] || fail "the clock was called: $(clock_calls)"
  [ -z "$(set_time_calls)" ] || fail "the time service was asked: $(set_time_calls)"
  echo "linux_e2e ($mode): warning shown, program ended with status 1, no clock call"
  ;;
service)
  type_and_click
  for _ in $(seq 50); do [ -n "$(set_time_calls)" ] && break; sleep 0.1; done
  sleep 0.3
  texts >"$tmp/texts" || fail "no accessible texts"
  labels_show_the_shift
  if xdotool search --onlyvisible --name '^clockshift$' >/dev/null; then fail "an error box: $(cat "$tmp/texts")"; fi
  # Exactly one request: 1 s - 250 ms in microseconds, relative, interactive, and the message
  # allows interactive authorisation (flag 4).
  calls=$(set_time_calls)
  [ "$calls" = '"SetTime" 3 x 750000 b true b true' ] || fail "SetTime calls: $calls"
  flags=$(grep -B1 'Member=SetTime' "$tmp/monitor.log" | grep -o 'Flags=[0-9]*' | sort -u)
  [ "$flags" = Flags=4 ] || fail "SetTime message flags: $flags"
  [ -z "$(clock_calls)" ] || fail "the kernel was asked too: $(clock_calls)"
  end_program
  echo "linux_e2e (service): one SetTime(750000 µs, relative, interactive), no error box"
  ;;
service-wait)
  type_and_click
  sleep 0.5
  # While the answer is awaited: a click into the seconds field, a digit, the button again.
  click_control 秒
  xdotool type --delay 40 '9'
  click_set
  for _ in $(seq 60); do [ -n "$(set_time_calls)" ] && break; sleep 0.1; done
  sleep 3
  texts >"$tmp/texts" || fail "no accessible texts"
  labels_show_the_shift
  [ "$(set_time_calls)" = '"SetTime" 3 x 750000 b true b true' ] || fail "SetTime calls: $(set_time_calls)"
  awk -F'\t' '$1 == "text" && $2 ~ /秒$/ && $2 !~ /ミリ/ {print $3}' "$tmp/texts" | grep -qx '01' ||
    fail "the seconds field took input while waiting: $(cat "$tmp/texts")"
  end_program
  echo "linux_e2e (service-wait): input held back while waiting, one SetTime"
  ;;
service-ntp)
  type_and_click
  error_box
  grep -q '時刻の自動同期が有効なため' "$tmp/texts" || fail "error text: $(cat "$tmp/texts")"
  grep -q 'timedatectl set-ntp false' "$tmp/texts" || fail "no hint: $(cat "$tmp/texts")"
  labels_show_the_shift
  [ "$(set_time_calls | grep -c .)" = 1 ] || fail "SetTime calls: $(set_time_calls)"
  close_error_box
  end_program
  echo "linux_e2e (service-ntp): refusal and its hint in the error box, window kept"
  ;;
service-again)
  find_window 'システム時刻設定' >/dev/null || fail "no window"
  for p in "${bus_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  sleep 0.5
  rm -f "$tmp/system_bus_socket"
  start_private_system_bus
  start_mock timedated org.freedesktop.timedate1 '{"NTP": false}'
  start_mock polkitd org.freedesktop.PolicyKit1
  bus_call org.freedesktop.PolicyKit1 /org/freedesktop/PolicyKit1/Authority \
    org.freedesktop.DBus.Mock SetAllowed as 1 org.freedesktop.timedate1.set-time
  type_and_click
  for _ in $(seq 50); do [ -n "$(set_time_calls)" ] && break; sleep 0.1; done
  sleep 0.3
  if xdotool search --onlyvisible --name '^clockshift$' >/dev/null; then fail "an error box after the bus came back"; fi
  [ "$(set_time_calls)" = '"SetTime" 3 x 750000 b true b true' ] || fail "SetTime calls: $(set_time_calls)"
  end_program
  echo "linux_e2e (service-again): the bus restarted, the click found the service again"
  ;;
service-ends)
  type_and_click
  error_box
  grep -q '時刻サービスが要求の途中で終了しました。' "$tmp/texts" || fail "error text: $(cat "$tmp/texts")"
  close_error_box
  end_program
  echo "linux_e2e (service-ends): the service's end named in the box, window kept"
  ;;
service-long)
  for round in 1 2; do
    [ "$round" = 2 ] || type_offset
    clicked=$(date +%s%3N)
    click_set
    find_window '^clockshift$' >/dev/null || fail "no error box"
    took=$(($(date +%s%3N) - clicked))
    error_box
    eval "$(xdotool getwindowgeometry --shell "$box")"
    if [ "$WIDTH" -gt 1024 ] || [ "$HEIGHT" -gt 768 ]; then
      fail "box of ${WIDTH}x$HEIGHT on a 1024x768 screen"
    fi
    [ "$took" -lt 5000 ] || fail "the box came $took ms after the click"
    grep -q '…' "$tmp/texts" || fail "the message was not cut: $(head -c 300 "$tmp/texts")"
    echo "linux_e2e (service-long): round $round, box ${WIDTH}x$HEIGHT after $took ms"
    close_error_box
  done
  grep -q '<b>エラー</b>' "$tmp/texts" || fail "markup not shown as text: $(grep '…' "$tmp/texts" | cut -c1-200)"
  end_program
  ;;
try)
  type_and_click
  error_box
  grep -q '(EPERM)' "$tmp/texts" || fail "error text: $(cat "$tmp/texts")"
  # Nothing connected to the bus after the mocks: no Hello, no call, no SetTime.
  if grep -q 'Member=Hello' "$tmp/monitor.log"; then fail "a client connected: $(grep -A1 'Member=Hello' "$tmp/monitor.log")"; fi
  [ -z "$(set_time_calls)" ] || fail "the time service was asked: $(set_time_calls)"
  end_program
  echo "linux_e2e (try): nothing sent to a bus; the kernel refused the offset"
  ;;
timedated)
  type_and_click
  box=$(find_window '^clockshift$') || fail "no error box; service: $(cat "$tmp/timedated.log")"
  sleep 0.3
  import -window root "$art/linux-e2e-timedated.png"
  # The session's accessibility bus is root's: the box is read from the bus instead. The real
  # service asked polkit for the program, then answered it with an error.
  me=$(grep -A1 'Member=SetTime' "$tmp/monitor.log" | grep -o 'Sender=:[0-9.]*' | head -n1)
  [ -n "$me" ] || fail "no SetTime on the bus"
  grep -q 'Member=CheckAuthorization' "$tmp/monitor.log" || fail "the service did not ask polkit"
  reply=$(grep -A2 'Type=error' "$tmp/monitor.log" | grep -A1 "Destination=${me#Sender=}" | head -n2)
  [ -n "$reply" ] || fail "no error reply to the program"
  grep -q 'clock_settime(CLOCK_REALTIME, .*= -1 EPERM' "$tmp/timedated.strace" ||
    fail "the service did not try the clock: $(cat "$tmp/timedated.strace")"
  [ -z "$(clock_calls)" ] || fail "the program asked the kernel: $(clock_calls)"
  close_error_box
  end_program
  # The time the request spent in the service: from the bus handing it on to the service's
  # clock call (polkit's answer from the mock included).
  sent=$(grep -B1 'Member=SetTime' "$tmp/monitor.log" | grep -o 'Timestamp="[^"]*"' | head -n1 | cut -d'"' -f2)
  set_at=$(grep -m1 'clock_settime(CLOCK_REALTIME' "$tmp/timedated.strace" | awk '{print $2}')
  in_service=$(awk -v a="$(date -d "$sent" +%s.%N)" -v b="$set_at" 'BEGIN {printf "%.3f", (b - a) * 1000}')
  echo "linux_e2e (timedated): $(grep -o 'ErrorName=[^ ]*' <<<"$reply" | head -n1) in the error box, window kept; in the service ${in_service} ms"
  ;;
fields)
  win=$(find_window 'システム時刻設定') || fail "no window"
  xdotool windowfocus --sync "$win"
  sleep 0.3
  # Characters without a single-byte form, typed into 秒 (its text 00 selected): Qt reports the
  # digits among them as the keys 1 and 3, and ソ and 表 end in the byte of the yen sign. They
  # leave the text as it is; the yen sign then replaces it, 5 follows, and leaving makes it 05.
  xdotool type --delay 40 '１٣ソ表¥5'
  # A click into ミリ秒 selects its text, which typing replaces.
  click_control ミリ秒
  sleep 0.2
  xdotool type --delay 40 '250'
  # A screen reader's client writes into 秒: a text the field cannot hold, then one it can.
  /usr/bin/python3 "$here/atspi_edit.py" org.clockshift.Clockshift 秒 12345 || fail "AT-SPI write"
  sleep 0.2
  texts >"$tmp/texts" || fail "no accessible texts"
  field() { awk -F'\t' -v name="$1" '$1 != "label" && $2 == name {print $3}' "$tmp/texts"; }
  [ "$(field 秒)" = 05 ] || fail "秒 after the typing and the write: $(cat "$tmp/texts")"
  [ "$(field ミリ秒)" = 250 ] || fail "ミリ秒 after the click and 250: $(cat "$tmp/texts")"
  /usr/bin/python3 "$here/atspi_edit.py" org.clockshift.Clockshift 秒 -7 || fail "AT-SPI write"
  sleep 0.2
  texts >"$tmp/texts" || fail "no accessible texts"
  [ "$(field 秒)" = -7 ] || fail "秒 after writing -7: $(cat "$tmp/texts")"
  import -window "$win" "$art/linux-e2e-fields.png"
  echo "linux_e2e (fields): 秒 $(field 秒), ミリ秒 $(field ミリ秒)"
  ;;
*) fail "unknown mode" ;;
esac
