#!/usr/bin/env bash
# End to end on Linux: the real program on Xvfb, real key and mouse events (xdotool), the
# window's texts read over AT-SPI, and the clock call observed with strace. Never with the right
# to set the clock, and never near a system bus (DBUS_SYSTEM_BUS_ADDRESS leads nowhere):
#   shift           in a user namespace, where the program sees CAP_SYS_TIME: strace answers the
#                   offset call itself (the kernel never sees it) and shows its record;
#   kernel-refused  the same, but the kernel answers and refuses: the error box appears;
#   refused         without the capability at all: the warning, then the program ends;
#   fields          in a user namespace, untraced: types, clicks and writes over AT-SPI into the
#                   offset fields, as a user and a screen reader's client may, and reads them.
# Usage: linux_e2e.sh PROGRAM ARTIFACT_DIR shift|kernel-refused|refused|fields
set -euo pipefail
prog=$(realpath "$1")
art=$2
mode=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"

refuse_clock_right linux_e2e
# AT-SPI needs a session bus of its own, and a runtime folder of its own: the accessibility bus
# that the session bus starts puts its socket there, and runs side by side must not share it.
if [ -z "${CLOCKSHIFT_E2E_BUS:-}" ]; then
  CLOCKSHIFT_E2E_BUS=1 XDG_RUNTIME_DIR=$(mktemp -d)
  export CLOCKSHIFT_E2E_BUS XDG_RUNTIME_DIR
  exec dbus-run-session -- bash "$0" "$@"
fi

mkdir -p "$art"
tmp=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp" "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT

start_xvfb
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C.UTF-8 TZ=Asia/Tokyo
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$tmp/no-system-bus

# The clock reading is pinned; the monotonic clock runs on so that the toolkit's timers work.
faketime_lib=$(faketime_library)
reading='2024-12-31 23:59:59.500'
trace=(strace -f -qq -e trace=clock_adjtime,clock_settime,settimeofday -o "$tmp/strace.log")
# strace answers the offset call in place of the kernel; the program then goes on to the
# hardware clock, so every RTC device is covered with /dev/null in a mount namespace first.
[ "$mode" = shift ] && trace+=(-e inject=clock_adjtime:retval=0)
runner=("${trace[@]}"
  env LD_PRELOAD="$faketime_lib" FAKETIME="$reading" FAKETIME_DONT_FAKE_MONOTONIC=1 "$prog")
case "$mode" in
shift | kernel-refused)
  runner=(unshare --user --map-root-user --mount bash -c
    'for rtc in /dev/rtc*; do [ -e "$rtc" ] && mount --bind /dev/null "$rtc"; done; exec "$@"'
    rtc-cover "${runner[@]}") ;;
# Typed characters beyond the keyboard's own come through a key that xdotool maps for a moment
# only: the program must read it before the mapping goes, which a traced program may not.
fields) runner=(unshare --user --map-root-user "$prog") ;;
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
texts() { /usr/bin/python3 "$here/atspi_read.py" clockshift 30; }
# A label whose accessible name or text is exactly $1.
has_label() { awk -F'\t' -v want="$1" '$1 == "label" && ($2 == want || $3 == want) {found = 1} END {exit !found}' "$tmp/texts"; }

# Types 1 s and -250 ms into the window and clicks 設定.
type_and_click() {
  win=$(find_window 'システム時刻設定') || fail "no window"
  xdotool windowfocus --sync "$win"
  sleep 0.3
  # The focus starts in the seconds field with its text selected.
  xdotool type --delay 40 '1'
  xdotool key --delay 40 Down
  xdotool type --delay 40 -- '-250'
  # 設定: the button's centre in client pixels (group box at 12,40; button at 216,89, 75 x 25).
  xdotool mousemove --window "$win" 265 141 click 1
}
labels_show_the_shift() {
  has_label '2024/12/31 23:59:59:500' || fail "Lb_OrgTime: $(cat "$tmp/texts")"
  has_label '2025/01/01 00:00:00:250' || fail "Lb_DstTime: $(cat "$tmp/texts")"
}
clock_calls() { grep -E 'clock_adjtime\(|clock_settime\(|settimeofday\(' "$tmp/strace.log" || true; }

case "$mode" in
shift)
  win=$(find_window 'システム時刻設定') || fail "no window"
  # The window manager gets the program's icon, width and height first.
  icon=$(xprop -id "$win" -notype 32c _NET_WM_ICON)
  [[ $icon == "_NET_WM_ICON = 32, 32, "* ]] || fail "window icon: ${icon:0:80}"
  type_and_click
  sleep 0.5
  texts >"$tmp/texts" || fail "no accessible texts"
  import -window "$win" "$art/linux-e2e.png"
  labels_show_the_shift
  if xdotool search --onlyvisible --name '^clockshift$' >/dev/null; then fail "an error box after a change that happened"; fi
  kill "$(xdotool getwindowpid "$win")"
  wait "$prog_pid" || true
  # One offset call of exactly 1 s - 250 ms, normalised; nothing else touches the clock.
  want='clock_adjtime(CLOCK_REALTIME, {modes=ADJ_SETOFFSET|ADJ_NANO, '
  want_time='time={tv_sec=0, tv_usec=750000000}'
  calls=$(clock_calls)
  [ "$(printf '%s\n' "$calls" | grep -c .)" = 1 ] || fail "expected one clock call, got: $calls"
  [[ $calls == *"$want"*"$want_time"*"(INJECTED)" ]] || fail "clock call: $calls"
  echo "linux_e2e (shift): $(printf '%s' "$calls" | sed 's/^[0-9]* //; s/, freq=.*time=/, … time=/; s/, tick=.*) =/) =/')"
  ;;
kernel-refused)
  type_and_click
  box=$(find_window '^clockshift$') || fail "no error box"
  sleep 0.3
  texts >"$tmp/texts" || fail "no accessible texts"
  import -window root "$art/linux-e2e-kernel-refused.png"
  grep -q '時刻を変更できませんでした。' "$tmp/texts" || fail "error text: $(cat "$tmp/texts")"
  grep -q '(EPERM)' "$tmp/texts" || fail "error cause: $(cat "$tmp/texts")"
  labels_show_the_shift
  xdotool windowfocus --sync "$box"
  xdotool key Return
  sleep 0.3
  kill -0 "$prog_pid" 2>/dev/null || fail "the program ended after the error"
  xdotool search --onlyvisible --name 'システム時刻設定' >/dev/null || fail "the window went away"
  calls=$(clock_calls)
  [[ $calls == *"clock_adjtime(CLOCK_REALTIME, "*") = -1 EPERM"* ]] || fail "clock call: $calls"
  [ "$(printf '%s\n' "$calls" | grep -c .)" = 1 ] || fail "expected one clock call, got: $calls"
  kill "$(xdotool getwindowpid "$win")"
  wait "$prog_pid" || true
  echo "linux_e2e (kernel-refused): EPERM reported in the error box, window kept"
  ;;
refused)
  box=$(find_window '警告') || fail "no warning box"
  sleep 0.3
  texts >"$tmp/texts" || fail "no accessible texts"
  import -window root "$art/linux-e2e-refused.png"
  grep -q '管理者として実行してください。' "$tmp/texts" || fail "warning text: $(cat "$tmp/texts")"
  xdotool windowfocus --sync "$box"
  xdotool key Return
  for _ in $(seq 100); do kill -0 "$prog_pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$prog_pid" 2>/dev/null && fail "the program did not end after the warning"
  status=0
  wait "$prog_pid" || status=$?
  [ "$status" = 0 ] || fail "exit status $status"
  [ -z "$(clock_calls)" ] || fail "the clock was called: $(clock_calls)"
  echo "linux_e2e (refused): warning shown, program ended with status 0, no clock call"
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
  xdotool mousemove --window "$win" 169 129 click 1
  sleep 0.2
  xdotool type --delay 40 '250'
  # A screen reader's client writes into 秒: a text the field cannot hold, then one it can.
  /usr/bin/python3 "$here/atspi_edit.py" clockshift 秒 12345 || fail "AT-SPI write"
  sleep 0.2
  texts >"$tmp/texts" || fail "no accessible texts"
  field() { awk -F'\t' -v name="$1" '$1 != "label" && $2 == name {print $3}' "$tmp/texts"; }
  [ "$(field 秒)" = 05 ] || fail "秒 after the typing and the write: $(cat "$tmp/texts")"
  [ "$(field ミリ秒)" = 250 ] || fail "ミリ秒 after the click and 250: $(cat "$tmp/texts")"
  /usr/bin/python3 "$here/atspi_edit.py" clockshift 秒 -7 || fail "AT-SPI write"
  sleep 0.2
  texts >"$tmp/texts" || fail "no accessible texts"
  [ "$(field 秒)" = -7 ] || fail "秒 after writing -7: $(cat "$tmp/texts")"
  import -window "$win" "$art/linux-e2e-fields.png"
  echo "linux_e2e (fields): 秒 $(field 秒), ミリ秒 $(field ミリ秒)"
  ;;
*) fail "unknown mode" ;;
esac
