#!/usr/bin/env bash
# Long use: refused Sets in a row and the program's memory meanwhile. The program runs on a
# private Xvfb as root of a user namespace inside the capability drop, with no system bus: it
# sees the right to set the clock, the kernel refuses each shift, and each click ends in the
# error box, closed with Return. RSS (VmRSS) is read every 100 clicks; the figure is the growth
# per 1,000 clicks after the first 100, once without an accessibility client and once with one
# (the AT-SPI bus of a session bus of its own and a listener that follows the events a screen
# reader follows). Run it inside capsh --drop=cap_sys_time.
# windows: the Windows program under Wine (its null driver, a prefix of the run), BUILD_DIR the
# windows tree. Wine has no RSS of the program alone and no GetGuiResources, so a probe build
# of the program (tests/e2e/windows/box_soak.cpp: its own form and backend, services that refuse
# every shift) clicks Set itself and counts from inside every 100 boxes: the thread's windows,
# the process's GDI objects, heap blocks and heap bytes; the figures are their growth per 1,000
# boxes after the first 100. A second row (windows-plain) shows MessageBoxW alone with the same
# manifest: Wine 8's comctl32 6 keeps the 24-byte data of each text static that was given a
# font, so every box, the system's own too, leaves one such block (with the box's font, which
# Wine has deleted); a program without the common controls 6 manifest leaves none.
# Usage: run.sh BUILD_DIR [CLICKS] [plain|atspi|both|windows]
set -euo pipefail
usage="usage: run.sh BUILD_DIR [CLICKS] [plain|atspi|both|windows]"
build=${1:?$usage}
clicks=${2:-1100}
which=${3:-both}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/clock_right.sh"
source "$here/../../scripts/lib/xvfb.sh"
refuse_clock_right run.sh
(( clicks > 100 )) || { echo "run.sh: more than 100 clicks, please" >&2; exit 2; }

# The Windows rows: the program, then the system's box alone (plain). Each prints
# "windows[-plain] BOXES WINDOWS GDI HEAP_BLOCKS HEAP_BYTES" every 100 boxes, then the growth.
soak_windows() {
  local probe
  probe=$(realpath "$build/tests/e2e/windows/clockshift_box_soak.exe")
  [ -f "$probe" ] || { echo "run.sh: $probe is not built" >&2; exit 1; }
  tmp=$(mktemp -d)
  local wine_sh=$here/../../scripts/lib/wine.sh
  trap 'WINEPREFIX=$tmp/wine wineserver -k 2>/dev/null || true; rm -rf "$tmp"' EXIT
  export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$tmp/no-system-bus LC_ALL=C.UTF-8 TZ=Asia/Tokyo
  unset DISPLAY WAYLAND_DISPLAY
  timeout 300 "$wine_sh" "$tmp/wine" start
  local row status mode
  for row in windows windows-plain; do
    status=0 mode=()
    [ "$row" = windows-plain ] && mode=(plain)
    timeout 1800 "$wine_sh" "$tmp/wine" run "$probe" "$clicks" "Z:$tmp/$row.txt" "${mode[@]}" \
      >/dev/null || status=$?
    awk -v row=$row '/^boxes/ {print row, $2, $4, $6, $8, $10}' "$tmp/$row.txt"
    if (( status != 0 )); then
      echo "run.sh ($row): the probe ended with $status:" >&2
      tail -n 3 "$tmp/$row.txt" >&2
      return 1
    fi
    awk -v row=$row '/^boxes/ && $2 >= 100 {
           if (!seen) { seen = 1; b0 = $2; w0 = $4; g0 = $6; h0 = $8; y0 = $10 }
           b = $2; w = $4; g = $6; h = $8; y = $10 }
         END {
           n = b - b0
           printf "%s: after %d boxes %d windows, %d GDI objects, %d heap blocks, %d heap bytes;", row, b0, w0, g0, h0, y0
           printf " per 1,000 boxes after them: %+.0f windows, %+.0f GDI objects, %+.0f heap blocks, %+.0f heap bytes\n",
             (w - w0) * 1000 / n, (g - g0) * 1000 / n, (h - h0) * 1000 / n, (y - y0) * 1000 / n
         }' "$tmp/$row.txt"
  done
  timeout 60 "$wine_sh" "$tmp/wine" stop
}
if [ "$which" = windows ]; then
  soak_windows
  exit
fi

prog=$(realpath "$build/src/app/clockshift")
[ -x "$prog" ] || { echo "run.sh: $prog is not built" >&2; exit 1; }

# One run: MODE is plain or atspi. Prints "MODE CLICK RSS_KB" every 100 clicks, then the growth.
soak() {
  local mode=$1
  # Global, so that the clean-up also runs when an error ends the script.
  tmp=$(mktemp -d) pids=()
  trap 'kill "${pids[@]}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$tmp"' RETURN EXIT
  start_xvfb "$tmp/display" 1800 1280x1024x24 || { echo "run.sh: Xvfb did not start" >&2; exit 1; }
  pids+=($xvfb_pid)
  export DISPLAY=$xvfb_display QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 TZ=Asia/Tokyo
  export XDG_RUNTIME_DIR=$tmp/runtime DBUS_SYSTEM_BUS_ADDRESS=unix:path=$tmp/no-system-bus
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  if [ "$mode" = atspi ]; then
    # A session bus of this run (dbus-run-session, below) starts the accessibility bus and its
    # registry, which need this run's display.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR
    timeout 1800 /usr/bin/python3 "$here/atspi_listener.py" 1800 >"$tmp/listener.log" 2>&1 &
    pids+=($!)
  else
    unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON DBUS_SESSION_BUS_ADDRESS
  fi
  # Not under timeout, whose process would stand in the program's place: the deadline below and
  # the clean-up bound it.
  # CLOCKSHIFT_SOAK_WRAPPER: a command to run the program under (heaptrack, valgrind); RSS is
  # then that command's.
  unshare --user --map-root-user ${CLOCKSHIFT_SOAK_WRAPPER:-} "$prog" >"$tmp/out.log" 2>&1 &
  local prog_pid=$!
  pids+=($prog_pid)
  # Under a wrapper the program may take minutes to show its window.
  local win start_wait=20
  [ -n "${CLOCKSHIFT_SOAK_WRAPPER:-}" ] && start_wait=300
  win=$(timeout "$start_wait" xdotool search --sync --onlyvisible --name 'システム時刻設定' | head -n1)
  xdotool windowfocus --sync "$win"
  sleep 0.3
  xdotool type --delay 20 '1'
  local box i rss first=0 deadline=$((SECONDS + 1500)) clicked reclicks=0
  # Clicks 設定, the button's centre in client pixels.
  click_set() {
    xdotool mousemove --window "$win" 265 141 click 1
    clicked=$SECONDS
  }
  # Waits until a box is shown (an argument: until none is); its window in $box. A click that
  # comes while the last box is still closing is lost (seen under heaptrack): with no box 10 s
  # after it, Set is clicked again.
  await_box() {
    while :; do
      (( SECONDS < deadline )) || { echo "run.sh ($mode): out of time at click $i" >&2; return 1; }
      box=$(xdotool search --onlyvisible --name '^clockshift$' 2>/dev/null | head -n1 || true)
      if [ -z "${1:-}" ]; then [ -n "$box" ] && return 0; else [ -z "$box" ] && return 0; fi
      if [ -z "${1:-}" ] && (( SECONDS - clicked >= 10 )); then
        click_set
        reclicks=$((reclicks + 1))
      fi
      sleep 0.01
    done
  }
  for ((i = 1; i <= clicks; i++)); do
    click_set
    await_box
    # A box takes a key only once the keyboard was quiet for half a second after it opened.
    sleep 0.55
    xdotool windowfocus --sync "$box" key Return
    # A new box may reuse the old one's window id: wait until this one is gone.
    await_box gone
    if (( i % 100 == 0 )); then
      rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$prog_pid/status")
      echo "$mode $i $rss"
      (( i == 100 )) && first=$rss
    fi
  done
  kill -0 "$prog_pid" || { echo "run.sh ($mode): the program ended" >&2; return 1; }
  local per_1000
  per_1000=$(awk -v a="$first" -v b="$rss" -v n=$(( (clicks / 100) * 100 - 100 )) \
    'BEGIN {printf "%.0f", (b - a) * 1000 / n}')
  echo "$mode: RSS $first KiB after 100 clicks, $rss KiB after $(( (clicks / 100) * 100 )): $per_1000 KiB per 1,000 clicks"
  (( reclicks == 0 )) || echo "$mode: $reclicks clicks made again after 10 s without a box"
  if [ "$mode" = atspi ]; then
    kill "${pids[-2]}" 2>/dev/null || true
    wait "${pids[-2]}" 2>/dev/null || true
    cat "$tmp/listener.log"
  fi
}

case $which in
plain) soak plain ;;
atspi) exec dbus-run-session -- bash "$0" "$build" "$clicks" atspi-session ;;
atspi-session) soak atspi ;;
both)
  soak plain
  dbus-run-session -- bash "$0" "$build" "$clicks" atspi-session
  ;;
*) echo "$usage" >&2; exit 2 ;;
esac
