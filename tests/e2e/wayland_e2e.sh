#!/usr/bin/env bash
# End to end on Wayland: the real program on Qt's Wayland plug-in and a private compositor
# (compositor.sh: weston, mutter, KWin or sway), in a user namespace where the kernel refuses the
# clock change. Never a real display, never the system bus.
#   window COMPOSITOR  headless: the app_id the compositor receives, who draws the frame (the
#           compositor where it offers server-side decorations, with no GL library loaded;
#           else Qt), the window's texts over AT-SPI and a Set (over AT-SPI) that shows the error
#           box of the refused change; where the compositor can be told to (KWin's scripting,
#           swaymsg), its own close of the main window while the box is open, which the box
#           outlives, and once the box is answered, the close that ends the program. On weston
#           also the window's picture beside the same window on a private Xvfb (pixel for pixel);
#   csd COMPOSITOR  a compositor that offers server-side decorations but leaves the frame to
#           the client: KWin without a decoration plug-in, which the program learns before Qt
#           starts, and sway told so for the program (border csd) once the window shows, with
#           the user's QT_WAYLAND_DISABLE_WINDOWDECORATION=0: Qt draws its own frame;
#   keys COMPOSITOR  nested in the X display in DISPLAY, so xdotool's keys reach it: a typed
#           offset, the Tab order, a paste from the Wayland clipboard (wl-copy), 設定 by Space and
#           its error box; the compositor's own minimize of the box (mutter, KWin), after which
#           the box comes back; the compositor's close (Alt+F4) of the box, which the program
#           outlives, and of the window, which ends it (on weston, which has none, Return);
#   frame COMPOSITOR  weston or mutter nested (both leave the frame to Qt), the pointer on Qt's
#           frame: maximize on the window and on the error box (the compositor maximizes, the
#           program stays at its size; on mutter never drawn larger), minimize on the box (it comes
#           back by itself), the box's close button, and the window's, which ends
#           the program;
#   warning COMPOSITOR  weston or mutter nested, the start warning of a user without the right,
#           the program's only window, and the pointer on Qt's frame: maximize (it stays, at its
#           size), minimize (it comes back at once), and its close button, which ends the
#           program with 1;
#   close-loaded COMPOSITOR LIBRARY  headless, the compositor's close of the window (KWin, sway)
#           on a machine too loaded to run Qt's Wayland reader threads for a while: LIBRARY
#           (slow_wayland_readers.cpp) holds each back for a second from the close on, with an
#           answer of the compositor's to read meanwhile. The program ends all the same;
#   kiosk   weston headless with its kiosk shell, which makes every window full screen by
#           itself: the program stays, smaller than the screen as xdg-shell allows.
# Usage: wayland_e2e.sh PROGRAM ARTIFACT_DIR MODE [COMPOSITOR [LIBRARY]]
set -euo pipefail
prog=$(realpath "$1")
art=$2
mode=$3
comp=${4:-weston}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
source "$here/../../scripts/lib/xvfb.sh"
source "$here/compositor.sh"

require_drop wayland_e2e
own_session "$@"
mkdir -p "$art"
x_display=${DISPLAY:-}
unset DISPLAY WAYLAND_DISPLAY

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C.UTF-8 TZ=Asia/Tokyo
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$tmp/no-system-bus
app=org.clockshift.Clockshift
faketime_lib=$(faketime_library)
pinned=(env LD_PRELOAD="$faketime_lib" FAKETIME='2024-12-31 23:59:59.500' FAKETIME_DONT_FAKE_MONOTONIC=1)

fail() {
  echo "wayland_e2e ($mode, $comp): $*" >&2
  output_picture "$art/wayland-e2e-$mode-$comp-failure.png" 2>/dev/null || true
  cp "$tmp/$comp.log" "$art/wayland-e2e-$mode-$comp-failure.log" 2>/dev/null || true
  cp "$tmp/err" "$art/wayland-e2e-$mode-$comp-failure-stderr.txt" 2>/dev/null || true
  grep -v "$protocol_line" "$tmp/err" | sed 's/^/  program: /' >&2 || true
  grep -E 'error|Error' "$tmp/$comp.log" | tail -n 20 | sed "s/^/  $comp: /" >&2 || true
  exit 1
}
# libwayland's protocol log (WAYLAND_DEBUG=client) on the program's stderr: "[  1234.567] ...".
protocol_line='^\[ *[0-9]*\.[0-9]*\] '
# What the program itself wrote to stderr.
own_stderr() { grep -v "$protocol_line" "$tmp/err" || true; }
# The program itself, the child of its time limit.
program_process() { pgrep -P "$prog_pid" | head -n1; }
# Whether the program has loaded the GL driver: Qt 6.4 does to draw its own frame.
loaded_gl() { grep -q 'libEGL_mesa' "/proc/$(program_process)/maps"; }
# Tells the compositor to do ACTION (close or fullscreen) to the main window, where a test can
# ask for it (sway's swaymsg, KWin's scripting over D-Bus): false elsewhere.
compositor_does() {
  local sway_command=kill kwin_statement='w.closeWindow()'
  if [ "$1" = fullscreen ]; then sway_command='fullscreen enable' kwin_statement='w.fullScreen = true'; fi
  case "$comp" in
  sway) swaymsg -q "[title=\"^システム時刻設定\$\"] $sway_command" ;;
  kwin)
    cat >"$tmp/$1.js" <<JS
var list = workspace.clientList();
for (var i = 0; i < list.length; ++i) {
  var w = list[i];
  if (w.caption == "システム時刻設定") $kwin_statement;
}
JS
    timeout 10 dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
      org.kde.kwin.Scripting.loadScript string:"$tmp/$1.js" string:"$1-$RANDOM" >/dev/null &&
      timeout 10 dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.start >/dev/null
    ;;
  *) return 1 ;;
  esac
}
compositor_close() { compositor_does close; }
# The frame: drawn by the compositor where it offers server-side decorations, and then Qt loads
# no GL; else Qt's own.
compositor_frames() { [ "$comp" = kwin ] || [ "$comp" = sway ]; }
texts() { /usr/bin/python3 "$here/atspi_read.py" "$app" 30; }
has_label() { awk -F'\t' -v want="$1" '$1 == "label" && ($2 == want || $3 == want) {found = 1} END {exit !found}' "$tmp/texts"; }
field() { awk -F'\t' -v name="$1" '$1 == "text" && $2 == name {print $3}' "$tmp/texts"; }
start_program() {
  timeout 100 unshare --user --map-root-user "${pinned[@]}" "$prog" >"$tmp/out" 2>"$tmp/err" &
  prog_pid=$!
  pids+=($prog_pid)
}
# The window's frame on the compositor's output: what differs from the plain background, but for
# the corner where the pointer is parked.
frame_geometry() {
  convert "$1" -fill '#336699' -draw 'rectangle 0,0 31,31' -fuzz 0 -trim \
    -format '%w %h %X %Y\n' info: | tr -d '+'
}
# Waits up to 10 s for the program to end after $1 (what ended it), and for its status $2 (0).
expect_end_after() {
  for _ in $(seq 100); do kill -0 "$prog_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$prog_pid" 2>/dev/null && fail "$1 did not end the program"
  local status=0
  wait "$prog_pid" || status=$?
  [ "$status" = "${2:-0}" ] || fail "after $1: exit status $status"
}
# The compositor's picture of its output, into FILE (a PNG): weston's own; nested, that of the
# compositor's window (cwin) on the X display.
output_picture() {
  if [ "$comp" = weston ]; then
    WAYLAND_DEBUG='' weston_screenshot "$1"
  else
    [ -n "${cwin:-}" ] && DISPLAY=$x_display timeout 10 import -window "$cwin" "$1"
  fi
}
# The nested compositor's own window on the X display in DISPLAY: the root window's one child.
nested_window() {
  local w
  for _ in $(seq 150); do
    w=$(xwininfo -root -children | awk '$1 ~ /^0x/ {print $1; exit}')
    [ -n "$w" ] && xwininfo -id "$w" | grep -q 'IsViewable' && echo "$w" && return 0
    sleep 0.1
  done
  return 1
}
# Where PICTURE differs from BASE, another picture of the same output ("W H LEFT TOP"), but for the
# corner where the pointer is parked and, where given, the rectangle LEFT TOP W H. Mutter dithers
# its background anew with each frame: a difference of one level in 255 is none.
differs() {
  local mask="rectangle 0,0 31,31"
  [ $# -lt 6 ] || mask="$mask rectangle $3,$4 $(($3 + $5 - 1)),$(($4 + $6 - 1))"
  convert \( "$1" -fill black -draw "$mask" \) \( "$2" -fill black -draw "$mask" \) \
    -compose difference -composite -threshold 1% -fuzz 0 -trim -format '%w %h %X %Y\n' info: |
    tr -d '+'
}
# How many of the program's commits showed a buffer of W x H, from the protocol log.
commits_of_size() {
  sed -n -E \
    -e 's/.*create_buffer\(new id wl_buffer@([0-9]+), [0-9]+, ([0-9]+), ([0-9]+),.*/buffer \1 \2x\3/p' \
    -e 's/.* -> wl_surface@([0-9]+)\.attach\(wl_buffer@([0-9]+),.*/attach \1 \2/p' \
    -e 's/.* -> wl_surface@([0-9]+)\.attach\(nil,.*/attach \1 none/p' \
    -e 's/.* -> wl_surface@([0-9]+)\.commit\(\).*/commit \1/p' "$tmp/err" |
    awk -v size="$1x$2" '
      $1 == "buffer" { size_of[$2] = $3 }
      $1 == "attach" { shown[$2] = size_of[$3] }
      $1 == "commit" && shown[$2] == size { n++ }
      END { print n + 0 }'
}
# The compositor nested in the X display in DISPLAY, one of the two where Qt draws the frame:
# its window on that display (cwin) and where it is (ox, oy).
start_nested_qt_frame() {
  [ "$comp" = weston ] || [ "$comp" = mutter ] || fail "Qt draws no frame on $comp"
  [ -n "$x_display" ] || fail "no DISPLAY for the nested compositor"
  export DISPLAY=$x_display
  start_compositor "$comp" nested || fail "no compositor"
  cwin=$(nested_window) || fail "no $comp window"
  eval "$(xdotool getwindowgeometry --shell "$cwin")"
  ox=$X oy=$Y
  unset DISPLAY
}
# Waits until the AT-SPI texts contain $1.
wait_for_text() {
  for _ in $(seq 50); do
    texts >"$tmp/texts" 2>/dev/null || true
    grep -q "$1" "$tmp/texts" && return 0
    sleep 0.1
  done
  return 1
}

# Waits until the error box is gone from the AT-SPI texts; false when it stays 3 s.
wait_box_gone() {
  for _ in $(seq 30); do
    texts >"$tmp/texts" 2>/dev/null || true
    grep -q '時刻を変更できませんでした。' "$tmp/texts" || return 0
    sleep 0.1
  done
  return 1
}

case "$mode" in
window)
  if [ "$comp" = weston ]; then
    # The reference picture: the same program, the same state, on X11.
    start_xvfb "$tmp/x-display" 100 || fail "Xvfb did not start"
    pids+=($xvfb_pid)
    xd=$xvfb_display
    DISPLAY=$xd QT_QPA_PLATFORM=xcb timeout 100 unshare --user --map-root-user "${pinned[@]}" "$prog" \
      >/dev/null 2>&1 &
    x_prog=$!
    pids+=($x_prog)
    xwin=$(DISPLAY=$xd timeout 15 xdotool search --sync --onlyvisible --name 'システム時刻設定' | head -n1) ||
      fail "no window on X11"
    sleep 0.5
    DISPLAY=$xd import -window "$xwin" "$tmp/x11.png"
    kill "$x_prog"
  fi

  start_compositor "$comp" headless || fail "no compositor"
  fullscreen=
  # Qt's platform as a desktop session picks it: from WAYLAND_DISPLAY alone.
  unset QT_QPA_PLATFORM
  # The protocol log: the app_id and the frame's mode among the requests and events.
  export WAYLAND_DEBUG=client
  start_program
  texts >"$tmp/texts" || fail "no accessible texts"
  grep -q 'set_app_id("org.clockshift.Clockshift")' "$tmp/err" ||
    fail "app_id: $(grep -o 'set_app_id([^)]*)' "$tmp/err")"
  [ "$(field 秒)" = 00 ] && [ "$(field ミリ秒)" = 000 ] || fail "fields: $(cat "$tmp/texts")"
  grep -q '現在時刻へ加算(－指定可)' "$tmp/texts" || fail "texts: $(cat "$tmp/texts")"
  if compositor_frames; then
    # The compositor's answer may come after the window is there for AT-SPI.
    decorated='zxdg_toplevel_decoration_v1@[0-9]*\.configure(2)'
    for _ in $(seq 50); do grep -q "$decorated" "$tmp/err" && break; sleep 0.1; done
    grep -q "$decorated" "$tmp/err" || fail "the compositor does not draw the frame"
    ! loaded_gl || fail "GL loaded where the compositor draws the frame"
  else
    grep -q 'zxdg_toplevel_decoration_v1' "$tmp/err" && fail "server-side decorations offered"
    loaded_gl || fail "no GL: Qt 6.4 draws its frame with it"
  fi
  if [ "$comp" = sway ]; then
    swaymsg -t get_tree >"$tmp/tree"
    grep -q '"app_id": "org.clockshift.Clockshift"' "$tmp/tree" || fail "not in sway's tree"
    grep -q '"border": "normal"' "$tmp/tree" || fail "sway draws no frame"
  fi
  if [ "$comp" = weston ]; then
    sleep 0.3
    weston_screenshot "$tmp/wayland.png" || fail "no screenshot"
    read -r w h x y < <(frame_geometry "$tmp/wayland.png")
    # Qt's frame: 3 pixels at the sides and the bottom, a 30-pixel title bar.
    [ "$w $h" = "332 269" ] || fail "frame of $w x $h"
    convert "$tmp/wayland.png" -crop "326x236+$((x + 3))+$((y + 30))" +repage "$art/wayland-e2e.png"
    differ=$(compare -metric AE "$art/wayland-e2e.png" "$tmp/x11.png" null: 2>&1) || true
    [ "$differ" = 0 ] || {
      cp "$tmp/x11.png" "$art/wayland-e2e-x11.png"
      fail "$differ pixels differ from the window on X11 (see $art)"
    }
  fi

  # The compositor's own full screen: the program stays, its window at its size (xdg-shell lets
  # a full-screen window be smaller; the compositor centres it).
  if compositor_does fullscreen; then
    sleep 1
    kill -0 "$prog_pid" 2>/dev/null || fail "full screen ended the program"
    grep -q 'xdg_toplevel@[0-9]*\.configure(1024, 768, ' "$tmp/err" || fail "no full screen asked for"
    last=$(grep -o 'set_window_geometry([^)]*)' "$tmp/err" | tail -n1)
    [ "$last" = 'set_window_geometry(0, 0, 326, 236)' ] || fail "full screen: $last"
    fullscreen=", full screen at its size"
  fi

  # A Set over AT-SPI: 1 s - 250 ms; the kernel refuses, the error box says so.
  /usr/bin/python3 "$here/atspi_edit.py" "$app" 秒 1 || fail "AT-SPI write"
  /usr/bin/python3 "$here/atspi_edit.py" "$app" ミリ秒 -250 || fail "AT-SPI write"
  /usr/bin/python3 "$here/atspi_press.py" "$app" 設定 || fail "no button"
  wait_for_text '時刻を変更できませんでした。' || fail "no error box: $(cat "$tmp/texts")"
  grep -q '(EPERM)' "$tmp/texts" || fail "error cause: $(cat "$tmp/texts")"
  has_label '設定前の時刻 2024/12/31 23:59:59:500' || fail "Lb_OrgTime: $(cat "$tmp/texts")"
  has_label '設定後の時刻 2025/01/01 00:00:00:250' || fail "Lb_DstTime: $(cat "$tmp/texts")"
  [ "$comp" = weston ] && { weston_screenshot "$art/wayland-e2e-error.png" || true; }
  kill -0 "$prog_pid" || fail "the program ended"
  closed=
  if compositor_close; then
    # The box is modal: the compositor's close of the window behind it does not get past it.
    sleep 1
    kill -0 "$prog_pid" 2>/dev/null || fail "the compositor's close ended the program under its box"
    texts >"$tmp/texts" || fail "no accessible texts after the close"
    grep -q '時刻を変更できませんでした。' "$tmp/texts" || fail "the box is gone: $(cat "$tmp/texts")"
    [ -n "$(field 秒)" ] || fail "the window is gone: $(cat "$tmp/texts")"
    /usr/bin/python3 "$here/atspi_press.py" "$app" OK || fail "no OK on the box"
    wait_box_gone || fail "OK left the box"
    kill -0 "$prog_pid" 2>/dev/null || fail "answering the box ended the program"
    # Without a box the compositor's close ends the program.
    compositor_close || fail "no second close"
    expect_end_after "the compositor's close"
    closed=", the compositor's close kept the box, then ended the program"
  fi
  [ -z "$(own_stderr)" ] || fail "the program wrote to stderr"
  echo "wayland_e2e (window, $comp): app_id $app$fullscreen, EPERM in the error box$closed"
  ;;
csd)
  # Compositors that offer to draw frames but leave this one to the client.
  case "$comp" in
  kwin)
    # Without a decoration plug-in KWin has every window draw its own frame. Nothing of the
    # user's says so: the program must learn it from KWin before Qt starts.
    KWIN_EXTRA=$'[org.kde.kdecoration2]\nNoPlugin=true' start_compositor kwin headless ||
      fail "no compositor"
    ;;
  sway)
    # Sway's rule takes effect once the window is shown, after Qt read its switch: the user's
    # own switch keeps Qt's frame.
    SWAY_EXTRA='for_window [app_id="org.clockshift.Clockshift"] border csd' \
      start_compositor sway headless || fail "no compositor"
    export QT_WAYLAND_DISABLE_WINDOWDECORATION=0
    ;;
  *) fail "csd: kwin or sway" ;;
  esac
  unset QT_QPA_PLATFORM
  export WAYLAND_DEBUG=client
  start_program
  texts >"$tmp/texts" || fail "no accessible texts"
  sleep 0.5
  if [ "$comp" = sway ]; then
    swaymsg -t get_tree >"$tmp/tree"
    grep -q '"border": "csd"' "$tmp/tree" || fail "sway draws the frame"
  fi
  loaded_gl || fail "Qt draws no frame"
  # Asked for the client's frame, Qt gives the window its frame around the 326 x 236 client area.
  # The main window's decoration is the last one made: the trial window's, on KWin, comes first.
  deco=$(grep -o 'zxdg_toplevel_decoration_v1@[0-9]*\.configure(1)' "$tmp/err" | tail -n1)
  [ -n "$deco" ] || fail "the compositor did not leave the frame to the client"
  sed -n "/${deco//./\\.}/,\$p" "$tmp/err" |
    grep -q 'set_window_geometry(0, 0, 332, 269)' || fail "no frame of Qt's"
  [ -z "$(own_stderr)" ] || fail "the program wrote to stderr"
  echo "wayland_e2e (csd, $comp): the compositor leaves the frame to Qt, which draws it"
  ;;
frame)
  # The compositor nested in the X display in DISPLAY, where xdotool's pointer goes. The two
  # differ only in how they start, how their picture is taken (output_picture) and whether the
  # maximized size is drawn for a moment (drawn_maximized).
  start_nested_qt_frame
  export QT_QPA_PLATFORM=wayland
  # The protocol log tells the compositor's maximize, a minimize asked for by Qt's frame and the
  # sizes the program drew at.
  export WAYLAND_DEBUG=client
  # The pointer parked in the output's corner, and the output without the program: the window is
  # what differs from it.
  DISPLAY=$x_display xdotool mousemove "$ox" "$oy"
  sleep 0.5
  output_picture "$tmp/empty.png" || fail "no picture of the output"
  start_program
  texts >"$tmp/texts" || fail "no accessible texts"
  sleep 0.5
  # Qt's frame has no names: where it is comes from the compositor's picture of its output, and
  # its buttons are where Qt draws them in it.
  output_picture "$tmp/shot.png" || fail "no picture of the output"
  click() { DISPLAY=$x_display xdotool mousemove "$1" "$2" sleep 0.2 click 1 mousemove "$ox" "$oy"; sleep 0.3; }
  DISPLAY=$x_display xdotool windowfocus --sync "$cwin"
  # Maximize asked for by Qt's frame (PICTURE-LEFT, WIDTH, PICTURE-TOP of the frame): the
  # compositor answers with its output's size. Qt's frame: the close button 18 pixels left of
  # the right edge, maximize 41, 15 from the top.
  maximize_at() {
    local asked
    asked=$(grep -c 'xdg_toplevel@[0-9]*\.configure(1024, 768, ' "$tmp/err" || true)
    click $((ox + $1 + $2 - 41)) $((oy + $3 + 15))
    sleep 1.5
    [ "$(grep -c 'xdg_toplevel@[0-9]*\.configure(1024, 768, ' "$tmp/err" || true)" -gt "$asked" ] ||
      fail "the compositor did not maximize"
  }
  # A fixed-size window is not drawn at the larger size it is given for that moment, which the
  # compositor would show until it is back: on mutter, which grants the normal state at once,
  # never; weston grants it only once the larger size is drawn.
  drawn_maximized() { [ "$comp" = mutter ] && [ "$(commits_of_size 1024 768)" != 0 ]; }

  # Maximize on the window's frame: the program stays, at its size.
  read -r fw fh fx fy < <(differs "$tmp/shot.png" "$tmp/empty.png")
  [ "$fw $fh" = "332 269" ] || fail "frame of $fw x $fh"
  maximize_at "$fx" "$fw" "$fy"
  kill -0 "$prog_pid" 2>/dev/null || fail "maximize ended the program"
  output_picture "$tmp/after.png" || fail "no picture of the output"
  read -r mw mh _ _ < <(differs "$tmp/after.png" "$tmp/empty.png")
  [ "$mw $mh" = "$fw $fh" ] || fail "after maximize the frame is $mw x $mh"
  ! drawn_maximized || fail "the window was drawn maximized"

  # 設定 (pressed over AT-SPI, with an offset) shows the error box; maximize on it.
  /usr/bin/python3 "$here/atspi_edit.py" "$app" 秒 1 || fail "AT-SPI write"
  /usr/bin/python3 "$here/atspi_press.py" "$app" 設定 || fail "no button"
  wait_for_text '時刻を変更できませんでした。' || fail "no error box: $(cat "$tmp/texts")"
  sleep 0.5
  output_picture "$tmp/box.png" || fail "no picture of the output"
  # The box's frame: its size from the protocol log (Qt's window geometry for it), its place
  # from the part of it outside the window on the compositor's picture.
  box_size() {
    # Not the window's: at its size, or maximized (the output's size).
    grep -o 'set_window_geometry(0, 0, [0-9]*, [0-9]*)' "$tmp/err" |
      grep -v -e "(0, 0, $fw, $fh)" -e "(0, 0, 1024, 768)" | tail -n1 | tr -d '(),' |
      awk '{print $3, $4}'
  }
  window=("$fx" "$fy" "$fw" "$fh")
  box_place() { # PICTURE: the box's left and top
    local w h x y
    read -r w h x y < <(differs "$1" "$tmp/shot.png" "${window[@]}")
    [ "$x" -lt "$fx" ] || x=$((x + w - bw))
    [ "$y" -lt "$fy" ] || y=$((y + h - bh))
    echo "$x $y"
  }
  read -r bw bh < <(box_size)
  [ -n "$bh" ] || fail "no window geometry of the box"
  read -r bx by < <(box_place "$tmp/box.png")
  maximize_at "$bx" "$bw" "$by"
  kill -0 "$prog_pid" 2>/dev/null || fail "maximize on the box ended the program"
  ! drawn_maximized || fail "the box was drawn maximized"
  # Qt's frame offers to minimize the box too (23 pixels left of maximize), and the compositor
  # does; the box comes back by itself.
  minimized_before=$(grep -c 'set_minimized()' "$tmp/err" || true)
  click $((ox + bx + bw - 64)) $((oy + by + 15))
  sleep 0.5
  [ "$(grep -c 'set_minimized()' "$tmp/err" || true)" -gt "$minimized_before" ] ||
    fail "the frame did not minimize the box"
  # Looked at again and again: on a loaded machine the box may take a while to be drawn back.
  # The compositor places a box mapped anew as it likes; as a rule where it was.
  seen=
  for _ in $(seq 20); do
    sleep 0.5
    output_picture "$tmp/back.png" || fail "no picture of the output"
    read -r kx ky < <(box_place "$tmp/back.png")
    seen=$(differs "$tmp/back.png" "$tmp/shot.png" "${window[@]}" | cut -d' ' -f1-2)
    [ "$kx $ky" = "$bx $by" ] && break
  done
  [ "$kx $ky" = "$bx $by" ] || [ "$seen" = "$bw $bh" ] ||
    fail "the minimized box is not back: at $kx $ky, $seen outside the window"
  # The box's close button, where the box is now, answers it, and the program stays.
  click $((ox + kx + bw - 18)) $((oy + ky + 15))
  wait_box_gone || fail "the box's close button left it"
  kill -0 "$prog_pid" 2>/dev/null || fail "closing the box ended the program"

  # The close button ends the program.
  click $((ox + fx + fw - 18)) $((oy + fy + 15))
  expect_end_after "the close button"
  own_stderr | grep -q 'Protocol error\|connection' && fail "protocol: $(own_stderr)"
  larger=
  [ "$comp" = mutter ] && larger=", never drawn larger"
  echo "wayland_e2e (frame, $comp): maximize kept the window and the box at their sizes$larger;" \
    "the minimized box came back, its close answered it, the window's close ended the program"
  ;;
keys)
  # The compositor nested in the X display, where xdotool's keys go: real keys for the fields,
  # the button and the box, and the compositor's own shortcuts for its close and maximize.
  [ -n "$x_display" ] || fail "no DISPLAY for the nested compositor"
  export DISPLAY=$x_display
  SWAY_EXTRA='bindsym Mod1+F4 kill' start_compositor "$comp" nested || fail "no compositor"
  # The protocol log shows a box mapped anew.
  export WAYLAND_DEBUG=client
  # The compositor's window is the only one on the run's own X display.
  cwin=$(timeout 15 xdotool search --sync --onlyvisible --name '' | head -n1) || fail "no compositor window"
  unset DISPLAY
  # The Wayland clipboard for the paste below, served by wl-copy until the compositor ends. Where
  # the compositor has no clipboard protocol of its own, wl-copy and wl-paste take the keyboard
  # for a moment with a surface of their own: done before the window shows, which then has it.
  timeout 100 wl-copy --foreground -- '-3' >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do
    [ "$(timeout 5 wl-paste -n 2>/dev/null)" = -3 ] && break
    sleep 0.2
  done
  start_program
  texts >"$tmp/texts" || fail "no accessible texts"
  keys() { DISPLAY=$x_display xdotool "$@"; sleep 0.3; }
  DISPLAY=$x_display xdotool windowfocus --sync "$cwin"
  # The pointer rests in the compositor's corner, away from the window.
  DISPLAY=$x_display xdotool mousemove --window "$cwin" 2 2
  sleep 0.5
  # The focus starts in 秒 with its text selected; typing replaces it, Tab goes on to ミリ秒.
  keys type --delay 40 '12'
  keys key Tab
  keys type --delay 40 -- '-5'
  texts >"$tmp/texts"
  [ "$(field 秒)" = 12 ] && [ "$(field ミリ秒)" = -5 ] || fail "typed: $(cat "$tmp/texts")"
  # The clipboard into 秒: Shift+Tab back, then Ctrl+V. Mutter may have dropped wl-copy's
  # selection meanwhile: served anew then (its surface gives the keyboard back as it goes).
  for _ in 1 2 3; do
    [ "$(timeout 5 wl-paste -n 2>/dev/null)" = -3 ] && break
    timeout 100 wl-copy --foreground -- '-3' >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
  done
  keys key shift+Tab
  keys key ctrl+v
  texts >"$tmp/texts"
  [ "$(field 秒)" = -3 ] || fail "pasted: $(timeout 5 wl-paste -n) $(cat "$tmp/texts")"
  # Tab twice to 設定, Space presses it: the error box of the refused change.
  keys key Tab Tab space
  wait_for_text '時刻を変更できませんでした。' || fail "no error box: $(cat "$tmp/texts")"
  sleep 0.5
  # The compositor's own minimize of the box (mutter's Super+H, KWin's Meta+PgDown), which Qt
  # never learns of: the window behind it takes the keyboard, and the box comes back.
  minimize_key=
  [ "$comp" = mutter ] && minimize_key=super+h
  [ "$comp" = kwin ] && minimize_key=super+Next
  if [ -n "$minimize_key" ]; then
    destroyed=$(grep -c 'xdg_toplevel@[0-9]*\.destroy()' "$tmp/err" || true)
    keys key "$minimize_key"
    sleep 1
    [ "$(grep -c 'xdg_toplevel@[0-9]*\.destroy()' "$tmp/err" || true)" -gt "$destroyed" ] ||
      fail "the minimized box was not mapped anew"
  fi
  # The compositor's close (Alt+F4; weston has none: Return answers) goes to the box, which has
  # the keyboard: it closes, the program stays.
  close_key=alt+F4
  [ "$comp" = weston ] && close_key=Return
  keys key "$close_key"
  wait_box_gone || fail "$close_key left the box"
  kill -0 "$prog_pid" 2>/dev/null || fail "closing the box ended the program"
  # Keys reach the window again, where 設定 kept the focus: Shift+Tab back to ミリ秒, a digit.
  keys key shift+Tab
  keys type '4'
  texts >"$tmp/texts"
  [ "$(field ミリ秒)" = 4 ] || fail "after the box the keys went elsewhere: $(cat "$tmp/texts")"
  if [ "$comp" != weston ]; then
    # The compositor's close of the window itself ends the program.
    keys key alt+F4
    expect_end_after "the compositor's close"
  fi
  [ -z "$(own_stderr)" ] || fail "the program wrote to stderr"
  echo "wayland_e2e (keys, $comp): typed, Tab, pasted, the box and the window closed by the compositor"
  ;;
warning)
  # The start warning of a user without the right, nested so that the pointer reaches Qt's
  # frame. It is the program's only window: minimized, nothing else could bring it back.
  start_nested_qt_frame
  # The pointer waits in the output's corner, which the pictures leave out.
  park() { DISPLAY=$x_display xdotool mousemove "$ox" "$oy"; }
  park
  sleep 0.5
  output_picture "$tmp/empty.png" || fail "no picture of the output"
  export QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client
  # No user namespace: the program has not the right, and with no system bus nothing can give it.
  timeout 100 "$prog" >"$tmp/out" 2>"$tmp/err" &
  prog_pid=$!
  pids+=($prog_pid)
  wait_for_text '管理者として実行してください。' || fail "no start warning: $(cat "$tmp/texts")"
  # Its size is Qt's window geometry for it; its place, what differs from the empty output.
  read -r ww wh < <(grep -o 'set_window_geometry(0, 0, [0-9]*, [0-9]*)' "$tmp/err" | tail -n1 |
    tr -d '(),' | awk '{print $3, $4}')
  [ -n "$wh" ] || fail "no window geometry of the warning"
  shown() { # where the warning is on the output: "LEFT TOP", once it is there, whole, for 3 s
    local w h x y
    for _ in $(seq 15); do
      sleep 0.2
      output_picture "$tmp/now.png" || fail "no picture of the output"
      read -r w h x y < <(differs "$tmp/now.png" "$tmp/empty.png")
      [ "$w $h" = "$ww $wh" ] && echo "$x $y" && return 0
    done
    return 1
  }
  # Qt's frame: close 18 pixels left of the right edge, maximize 41, minimize 64, 15 from the top.
  frame_click() { # BUTTON_OFFSET: a click on the warning's frame, where it is now
    local x y
    read -r x y < <(shown) || fail "the warning is not shown whole"
    DISPLAY=$x_display xdotool mousemove $((ox + x + ww - $1)) $((oy + y + 15)) sleep 0.2 click 1
    park
  }
  shown >/dev/null || fail "the warning is not shown whole"
  frame_click 41
  sleep 1.5
  kill -0 "$prog_pid" 2>/dev/null || fail "maximize ended the program"
  shown >/dev/null || fail "after maximize the warning is not at its size"
  frame_click 64
  sleep 0.5
  grep -q 'set_minimized()' "$tmp/err" || fail "the frame did not minimize the warning"
  shown >/dev/null || fail "the minimized warning did not come back"
  # Its close button answers it: the program, refused, ends with 1.
  frame_click 18
  expect_end_after "the warning's close button" 1
  [ -z "$(own_stderr)" ] || fail "the program wrote to stderr"
  echo "wayland_e2e (warning, $comp): maximize kept the start warning, minimize brought it back," \
    "its close ended the program with 1"
  ;;
close-loaded)
  start_compositor "$comp" headless || fail "no compositor"
  unset QT_QPA_PLATFORM
  # The later LD_PRELOAD of the two is the one the program gets.
  pinned+=(LD_PRELOAD="$faketime_lib:$(realpath "$5")" CLOCKSHIFT_SLOW_READERS="$tmp/held")
  start_program
  texts >"$tmp/texts" || fail "no accessible texts"
  : >"$tmp/held"
  # A field written (over AT-SPI) has the window drawn anew: the compositor's answers wake the
  # reader threads, held back from now on.
  /usr/bin/python3 "$here/atspi_edit.py" "$app" 秒 1 || fail "AT-SPI write"
  for _ in $(seq 50); do grep -q 'held back' "$tmp/held" && break; sleep 0.1; done
  grep -q 'held back' "$tmp/held" || fail "no reader thread was held back"
  compositor_close || fail "no close"
  expect_end_after "the compositor's close"
  [ -z "$(own_stderr)" ] || fail "the program wrote to stderr"
  echo "wayland_e2e (close-loaded, $comp): the close ended the program, its reader threads held back"
  ;;
kiosk)
  start_weston headless 1024 768 kiosk-shell.so || fail "no compositor"
  export QT_QPA_PLATFORM=wayland
  start_program
  texts >"$tmp/texts" || fail "no accessible texts"
  sleep 1
  kill -0 "$prog_pid" 2>/dev/null || fail "full screen ended the program"
  [ "$(field 秒)" = 00 ] || fail "fields: $(cat "$tmp/texts")"
  [ -z "$(own_stderr)" ] || fail "the program wrote to stderr"
  echo "wayland_e2e (kiosk): full screen by the compositor, the program stays"
  ;;
*) fail "unknown mode" ;;
esac
