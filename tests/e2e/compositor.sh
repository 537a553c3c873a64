# Sourced by the end-to-end scripts and the start-up benchmark: one private Wayland compositor
# for the run, never a real display. Needs tmp and pids set (see common.sh's own_session) and
# XDG_RUNTIME_DIR a 0700 folder of the run (own_session makes one), where the compositor puts
# its socket, and a session bus of the run (mutter and KWin take names on it).
# shellcheck shell=bash

compositor_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$compositor_here/weston.sh"

# The compositors the tier runs on.
COMPOSITORS=(weston mutter kwin sway)

# Starts compositor NAME (weston, mutter, kwin or sway) with BACKEND (headless: an output of its
# own in memory; nested: a window on the X display in DISPLAY, which xdotool can type and click
# into) and an output of WIDTH x HEIGHT (1024 x 768 unless given), each with its time limit;
# exports WAYLAND_DISPLAY and sets compositor_pid; its log is $tmp/NAME.log. Sway also gets SWAYSOCK, for swaymsg. An
# extra sway configuration line may come in SWAY_EXTRA, lines of KWin's kwinrc in KWIN_EXTRA.
# Each compositor keeps its settings in a folder of the run, never in the user's home.
start_compositor() {
  local name=$1 backend=$2 width=${3:-1024} height=${4:-768} socket=clockshift-wayland
  local log=$tmp/$name.log
  local config=$tmp/config-$name
  mkdir -p "$config"
  case "$name" in
  weston)
    local wb=headless
    [ "$backend" = nested ] && wb=x11
    start_weston "$wb" "$width" "$height" || return 1
    compositor_pid=$weston_pid
    return 0
    ;;
  mutter)
    local how=(--headless --virtual-monitor "${width}x$height")
    [ "$backend" = nested ] && how=(--nested)
    # Nested, mutter opens a window of its own size on the X display.
    XDG_CONFIG_HOME=$config MUTTER_DEBUG_DUMMY_MODE_SPECS=${width}x$height \
      timeout 300 mutter "${how[@]}" --wayland --no-x11 --wayland-display="$socket" \
      >"$log" 2>&1 </dev/null &
    ;;
  kwin)
    # The installed binary carries a file capability that a container cannot grant: a copy
    # without it runs.
    [ -x "$tmp/kwin_wayland" ] || cp /usr/bin/kwin_wayland "$tmp/kwin_wayland"
    local how=(--virtual)
    [ "$backend" = nested ] && how=(--x11-display "$DISPLAY")
    printf '%s\n' "${KWIN_EXTRA:-}" >"$config/kwinrc"
    XDG_CONFIG_HOME=$config KWIN_COMPOSE=Q timeout 300 "$tmp/kwin_wayland" "${how[@]}" --width "$width" --height "$height" \
      --socket "$socket" --no-lockscreen --no-kactivities \
      >"$log" 2>&1 </dev/null &
    ;;
  sway)
    local wb=headless
    [ "$backend" = nested ] && wb=x11
    cat >"$tmp/sway.config" <<CONF
output * resolution ${width}x$height position 0 0 bg #336699 solid_color
default_border normal
${SWAY_EXTRA:-}
CONF
    export SWAYSOCK=$XDG_RUNTIME_DIR/sway-ipc.sock
    # Sway refuses to run as root: as uid 1000 of a user namespace, which owns the run's folder
    # as its root there.
    XDG_CONFIG_HOME=$config WLR_BACKENDS=$wb WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 WLR_X11_OUTPUTS=1 \
      timeout 300 unshare --user --map-user=1000 --map-group=1000 \
      sway --config "$tmp/sway.config" >"$log" 2>&1 </dev/null &
    ;;
  *)
    echo "start_compositor: unknown compositor $name" >&2
    return 1
    ;;
  esac
  compositor_pid=$!
  pids+=($compositor_pid)
  for _ in $(seq 200); do
    # Sway names its socket itself, wayland-N: the only one in the run's folder.
    [ "$name" = sway ] && for s in "$XDG_RUNTIME_DIR"/wayland-*; do [ -S "$s" ] && socket=${s##*/}; done
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    kill -0 "$compositor_pid" 2>/dev/null || break
    sleep 0.05
  done
  [ -S "$XDG_RUNTIME_DIR/$socket" ] || {
    echo "$name did not start: $(tail -n 20 "$log")" >&2
    return 1
  }
  export WAYLAND_DISPLAY=$socket
}
