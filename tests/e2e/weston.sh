# Sourced by the end-to-end scripts: a private weston compositor for the run, never a real
# display. Needs tmp and pids set (see linux_e2e.sh) and XDG_RUNTIME_DIR a 0700 folder of the run,
# where the compositor puts its socket.
# shellcheck shell=bash

# Starts weston with BACKEND (headless: no output device, the pixman renderer; x11: a window on
# the X display in DISPLAY, which xdotool can type and click into), an output of WIDTH x HEIGHT
# (1024 x 768 unless given) and SHELL (desktop-shell.so unless given), and exports
# WAYLAND_DISPLAY.
# The debug protocol lets weston-screenshooter take the compositor's picture of its output.
start_weston() {
  local backend=$1 width=${2:-1024} height=${3:-768} shell=${4:-desktop-shell.so}
  cat >"$tmp/weston.ini" <<INI
[core]
idle-time=0
[shell]
background-color=0xff336699
panel-position=none
locking=false
animation=none
startup-animation=none
close-animation=none
focus-animation=none
INI
  timeout 300 weston --config="$tmp/weston.ini" --backend="$backend-backend.so" --shell="$shell" --use-pixman \
    --socket=clockshift-wayland --width="$width" --height="$height" --debug >"$tmp/weston.log" 2>&1 &
  weston_pid=$!
  pids+=($weston_pid)
  for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/clockshift-wayland" ] && break
    sleep 0.05
  done
  [ -S "$XDG_RUNTIME_DIR/clockshift-wayland" ] || { echo "weston did not start: $(cat "$tmp/weston.log")" >&2; return 1; }
  export WAYLAND_DISPLAY=clockshift-wayland
}

# The compositor's picture of its whole output, into FILE (a PNG).
weston_screenshot() {
  local dir
  dir=$(mktemp -d -p "$tmp")
  (cd "$dir" && timeout 10 weston-screenshooter) || return 1
  mv "$dir"/wayland-screenshot-*.png "$1"
  rmdir "$dir"
}
