#!/usr/bin/env bash
# Start-up benchmark: exec until the window is mapped, and peak RSS, median of N runs on Xvfb,
# the program beside a bare Qt Widgets window (the toolkit's floor), the same window with one
# line of Latin text (the floor of any window that draws text) and the same dialog written
# straight on Qt (the floor for this window and its Japanese font). Every program runs as
# root of a user namespace of its own, where clockshift sees the right to set the clock and opens
# its window. Two more rows start clockshift without that right: once with the right granted by
# polkit for the time service on a private bus (python-dbusmock plays both), the start of a user
# on a desktop, and once with no bus at all, whose first window is the warning box. The Wayland
# rows start the program and the bare window on Qt's Wayland plug-in and a private weston
# (headless, pixman), side by side with the X11 rows, until the first picture is committed; one
# more row leaves out Qt's client-side frame, whose check loads the GL driver (Qt 6.4). The
# program also starts on mutter, KWin and sway (headless, each on a runtime folder of its own and
# one private session bus), in the same rounds: on KWin and sway, which draw the frame themselves,
# the program leaves Qt's out by itself. Run it inside capsh --drop=cap_sys_time.
# Usage: run.sh BUILD_DIR [N]
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/../../scripts/lib/xvfb.sh"
build=${1:?usage: run.sh BUILD_DIR [N]}
runs=${2:-15}
mapwait=$build/bench/startup/mapwait
bare=$build/bench/startup/bare_window
label=$build/bench/startup/one_label
plain=$build/bench/startup/plain_dialog
prog=$build/src/app/clockshift
for f in "$mapwait" "$bare" "$label" "$plain" "$prog"; do
  [ -x "$f" ] || { echo "run.sh: $f is not built (linux-release preset)" >&2; exit 1; }
done

tmp=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$tmp"' EXIT
start_xvfb "$tmp/display" 3600 1280x1024x24 || { echo "run.sh: Xvfb did not start" >&2; exit 1; }
pids+=($xvfb_pid)
export DISPLAY=$xvfb_display
export XDG_RUNTIME_DIR=$tmp/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
timeout 3600 weston --backend=headless-backend.so --use-pixman --socket=bench-wayland \
  --width=1280 --height=1024 --idle-time=0 >"$tmp/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/bench-wayland" ] && break; sleep 0.05; done
wl() { WAYLAND_DISPLAY=bench-wayland QT_QPA_PLATFORM=wayland "$mapwait" -u -w "$@"; }
wl_plain() { QT_WAYLAND_DISABLE_WINDOWDECORATION=1 wl "$@"; }

# The other compositors, on a private session bus (mutter and KWin take names there).
source "$(dirname "$0")/../../tests/e2e/compositor.sh"
timeout 3600 dbus-daemon --config-file=/usr/share/dbus-1/session.conf --nofork --print-address=3 \
  3>"$tmp/session-bus" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$tmp/session-bus" ] && break; sleep 0.05; done
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$tmp/session-bus")
export DBUS_SESSION_BUS_ADDRESS
others=(mutter kwin sway)
declare -A runtime socket
bench_runtime=$XDG_RUNTIME_DIR
for c in "${others[@]}"; do
  export XDG_RUNTIME_DIR=$tmp/runtime-$c
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  start_compositor "$c" headless 1280 1024 || { echo "run.sh: $c did not start" >&2; exit 1; }
  runtime[$c]=$XDG_RUNTIME_DIR socket[$c]=$WAYLAND_DISPLAY
done
export XDG_RUNTIME_DIR=$bench_runtime
unset WAYLAND_DISPLAY
on() { # COMPOSITOR COMMAND...: the command with that compositor's display
  local c=$1
  shift
  XDG_RUNTIME_DIR=${runtime[$c]} WAYLAND_DISPLAY=${socket[$c]} QT_QPA_PLATFORM=wayland "$@"
}

# Never the system's bus: a private one with the time service and polkit granting the right, and
# for the other rows an address that leads nowhere.
source "$(dirname "$0")/../../tests/e2e/system_bus.sh"
start_private_system_bus
start_mock timedated org.freedesktop.timedate1 '{"NTP": false}' >/dev/null
start_mock polkitd org.freedesktop.PolicyKit1 >/dev/null
bus_call org.freedesktop.PolicyKit1 /org/freedesktop/PolicyKit1/Authority \
  org.freedesktop.DBus.Mock SetAllowed as 1 org.freedesktop.timedate1.set-time >/dev/null
private_bus=$DBUS_SYSTEM_BUS_ADDRESS
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$tmp/no-system-bus
polkit() { DBUS_SYSTEM_BUS_ADDRESS=$private_bus "$mapwait" "$@"; }

# Warm the file cache once for each, then alternate so all see the same machine state.
for p in "$bare" "$label" "$plain" "$prog"; do "$mapwait" -u "$p" >/dev/null; done
"$mapwait" "$prog" >/dev/null
polkit "$prog" >/dev/null
wl "$bare" >/dev/null
wl "$prog" >/dev/null
for c in "${others[@]}"; do on "$c" "$mapwait" -u -w "$prog" >/dev/null; done
for _ in $(seq "$runs"); do
  "$mapwait" -u "$bare" >>"$tmp/bare"
  "$mapwait" -u "$label" >>"$tmp/label"
  "$mapwait" -u "$plain" >>"$tmp/plain"
  "$mapwait" -u "$prog" >>"$tmp/prog"
  polkit "$prog" >>"$tmp/polkit"
  "$mapwait" "$prog" >>"$tmp/refused"
  wl "$bare" >>"$tmp/wl-bare"
  wl "$prog" >>"$tmp/wl-prog"
  wl_plain "$prog" >>"$tmp/wl-plain"
  for c in "${others[@]}"; do on "$c" "$mapwait" -u -w "$prog" >>"$tmp/on-$c"; done
done
# What the program says on Wayland by itself: nothing is expected.
WAYLAND_DISPLAY=bench-wayland QT_QPA_PLATFORM=wayland timeout 2 unshare --user --map-root-user \
  "$prog" >/dev/null 2>"$tmp/wl-stderr" || true
for c in "${others[@]}"; do
  on "$c" timeout 2 unshare --user --map-root-user "$prog" >/dev/null 2>"$tmp/on-$c-stderr" || true
done

median() { sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
col() { cut -d' ' -f"$2" "$tmp/$1" | median; }
bt=$(col bare 1); bm=$(col bare 2); bc=$(col bare 3)
lt=$(col label 1); lm=$(col label 2); lc=$(col label 3)
qt=$(col plain 1); qm=$(col plain 2); qc=$(col plain 3)
pt=$(col prog 1); pm=$(col prog 2); pc=$(col prog 3)
kt=$(col polkit 1); km=$(col polkit 2); kc=$(col polkit 3)
rt=$(col refused 1); rm=$(col refused 2); rc=$(col refused 3)
wbt=$(col wl-bare 1); wbm=$(col wl-bare 2); wbc=$(col wl-bare 3)
wpt=$(col wl-prog 1); wpm=$(col wl-prog 2); wpc=$(col wl-prog 3)
wnt=$(col wl-plain 1); wnm=$(col wl-plain 2); wnc=$(col wl-plain 3)
printf '%-20s %12s %14s %12s\n' "" "map (ms)" "peak RSS (KiB)" "CPU (ms)"
printf '%-20s %12.1f %14d %12.1f\n' "bare Qt window" "$bt" "$bm" "$bc" "  one label" "$lt" "$lm" \
  "$lc" "plain Qt dialog" "$qt" "$qm" "$qc" "clockshift" "$pt" "$pm" "$pc" "  right by polkit" "$kt" \
  "$km" "$kc" "  without right" "$rt" "$rm" "$rc" "Wayland: bare" "$wbt" "$wbm" "$wbc" \
  "Wayland: clockshift" "$wpt" "$wpm" "$wpc" "  no client frame" "$wnt" "$wnm" "$wnc"
awk -v bt="$bt" -v bm="$bm" -v bc="$bc" -v lt="$lt" -v lm="$lm" -v qt="$qt" -v qm="$qm" -v qc="$qc" \
  -v pt="$pt" -v pm="$pm" -v pc="$pc" -v kt="$kt" -v km="$km" -v kc="$kc" -v n="$runs" \
  -v wpt="$wpt" -v wpm="$wpm" -v wpc="$wpc" -v wnt="$wnt" -v wnm="$wnm" -v wnc="$wnc" 'BEGIN {
  printf "median of %d runs; goal 1.15 of the bare window\n", n
  printf "one label / bare window:   time %.3f, memory %.3f\n", lt/bt, lm/bm
  printf "clockshift / bare window:  time %.3f, memory %.3f, CPU %.3f\n", pt/bt, pm/bm, pc/bc
  printf "clockshift / plain dialog: time %.3f, memory %.3f, CPU %.3f\n", pt/qt, pm/qm, pc/qc
  printf "  right by polkit / plain:  time %.3f, memory %.3f, CPU %.3f\n", kt/qt, km/qm, kc/qc
  printf "Wayland / X11 (goal 1.10): time %.3f, memory %.3f, CPU %.3f\n", wpt/pt, wpm/pm, wpc/pc
  printf "  no client frame / X11:    time %.3f, memory %.3f, CPU %.3f\n", wnt/pt, wnm/pm, wnc/pc }'
printf '%-20s %12s %14s %12s   %s\n' "clockshift on" "map (ms)" "peak RSS (KiB)" "CPU (ms)" \
  "time, memory / X11"
for c in "${others[@]}"; do
  ct=$(col "on-$c" 1) cm=$(col "on-$c" 2) cc=$(col "on-$c" 3)
  printf '%-20s %12.1f %14d %12.1f   %.3f, %.3f\n' "  $c" "$ct" "$cm" "$cc" \
    "$(awk -v a="$ct" -v b="$pt" 'BEGIN {print a/b}')" "$(awk -v a="$cm" -v b="$pm" 'BEGIN {print a/b}')"
done
echo "goal on kwin and sway, which draw the frame: time 1.00, memory 1.05 of X11"
for f in wl-stderr on-mutter-stderr on-kwin-stderr on-sway-stderr; do
  if [ -s "$tmp/$f" ]; then
    echo "${f%-stderr}: the program wrote to stderr:" | sed "s/^wl:/weston:/;s/^on-//"
    sed 's/^/  /' "$tmp/$f"
  else
    echo "${f%-stderr}: the program wrote nothing to stderr" | sed "s/^wl:/weston:/;s/^on-//"
  fi
done
