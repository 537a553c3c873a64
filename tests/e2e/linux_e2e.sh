#!/usr/bin/env bash
# End to end on Linux: the real program on Xvfb, real key and mouse events (xdotool), the
# window's texts read over AT-SPI, and the clock call observed with strace. Never with the right
# to set the clock: "shift" runs inside a user namespace, where the program sees CAP_SYS_TIME
# and the kernel refuses the change; "refused" runs without the capability at all.
# Usage: linux_e2e.sh PROGRAM ARTIFACT_DIR shift|refused
set -euo pipefail
prog=$(realpath "$1")
art=$2
mode=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"

refuse_clock_right linux_e2e
# AT-SPI needs a session bus of its own.
if [ -z "${CLOCKSHIFT_E2E_BUS:-}" ]; then
  export CLOCKSHIFT_E2E_BUS=1
  exec dbus-run-session -- bash "$0" "$@"
fi

mkdir -p "$art"
tmp=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

start_xvfb
export XDG_RUNTIME_DIR=$tmp/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C.UTF-8 TZ=Asia/Tokyo

# The clock reading is pinned; the monotonic clock runs on so that the toolkit's timers work.
faketime_lib=$(faketime_library)
reading='2024-12-31 23:59:59.500'
runner=(strace -f -qq -e trace=clock_settime -o "$tmp/strace.log"
  env LD_PRELOAD="$faketime_lib" FAKETIME="$reading" FAKETIME_DONT_FAKE_MONOTONIC=1 "$prog")
[ "$mode" = shift ] && runner=(unshare --user --map-root-user "${runner[@]}")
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
texts() { /usr/bin/python3 "$here/atspi_read.py" clockshift 10; }
# A label whose accessible name or text is exactly $1.
has_label() { awk -F'\t' -v want="$1" '$1 == "label" && ($2 == want || $3 == want) {found = 1} END {exit !found}' "$tmp/texts"; }

case "$mode" in
shift)
  win=$(find_window 'システム時刻設定') || fail "no window"
  # The window manager gets the program's icon, width and height first.
  icon=$(xprop -id "$win" -notype 32c _NET_WM_ICON)
  [[ $icon == "_NET_WM_ICON = 32, 32, "* ]] || fail "window icon: ${icon:0:80}"
  xdotool windowfocus --sync "$win"
  sleep 0.3
  # The focus starts in the seconds field with its text selected.
  xdotool type --delay 40 '1'
  xdotool key --delay 40 Down
  xdotool type --delay 40 -- '-250'
  # 設定: the button's centre in client pixels (group box at 12,40; button at 216,89, 75 x 25).
  xdotool mousemove --window "$win" 265 141 click 1
  sleep 0.5
  texts >"$tmp/texts" || fail "no accessible texts"
  import -window "$win" "$art/linux-e2e.png"
  has_label '2024/12/31 23:59:59:500' || fail "Lb_OrgTime: $(cat "$tmp/texts")"
  has_label '2025/01/01 00:00:00:250' || fail "Lb_DstTime: $(cat "$tmp/texts")"
  kill "$(xdotool getwindowpid "$win")"
  wait "$prog_pid" || true
  # 2025-01-01 00:00:00.250 in Tokyo: the reading plus 1 s - 250 ms, to the nanosecond.
  want="clock_settime(CLOCK_REALTIME, {tv_sec=$(date -u -d '2024-12-31 15:00:00' +%s), tv_nsec=250000000}) = -1 EPERM"
  calls=$(grep -c 'clock_settime(' "$tmp/strace.log" || true)
  [ "$calls" = 1 ] || fail "expected one clock_settime call, got $calls: $(cat "$tmp/strace.log")"
  grep -qF "$want" "$tmp/strace.log" || fail "clock call: $(cat "$tmp/strace.log"), want: $want"
  echo "linux_e2e (shift): $(grep -F 'clock_settime(' "$tmp/strace.log" | sed 's/^[0-9]* //')"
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
  if grep -q 'clock_settime(' "$tmp/strace.log"; then fail "the clock was called: $(cat "$tmp/strace.log")"; fi
  echo "linux_e2e (refused): warning shown, program ended with status 0, no clock call"
  ;;
*) fail "unknown mode" ;;
esac
