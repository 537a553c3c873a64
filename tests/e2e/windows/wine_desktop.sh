# Sourced by the Windows end-to-end scripts: clockshift.exe in a Wine desktop on Xvfb, its
# windows read back with window_texts.exe, real X key and mouse events through xdotool.
# Set before sourcing: prog, texts_exe, art (artifact folder), prefix (the Wine prefix), name.
# shellcheck shell=bash
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../common.sh"

require_drop_and_display "$name"

mkdir -p "$art" "$prefix"
tmp=$(mktemp -d)
pids=()
cleanup() {
  # Until the prefix's server has ended: the next test of the prefix starts one of its own.
  wineserver -k 2>/dev/null || true
  timeout 30 wineserver -w 2>/dev/null || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

# A prefix of its own with the X11 driver; Japanese fonts through the locale. Of Wine's messages
# only those of a process that could not lay out its memory: now and then (once in some hundred
# launches here) a process of Debian's Wine ends at its start with "failed to map the shared
# user data".
export WINEPREFIX=$prefix WINEDEBUG=-all,err+virtual WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=ja_JP.UTF-8
export TZ=Asia/Tokyo
wineserver -p
wine wineboot >/dev/null 2>&1 || true

desktop=(wine explorer /desktop=clockshift,800x600)

fail() {
  echo "$name: $*" >&2
  import -window root "$art/$name-failure.png" 2>/dev/null || true
  sed 's/^/  program: /' "$tmp/program.log" >&2 || true
  # What Wine was running then: a window that never showed may wait on one of its processes.
  ps -eo pid,ppid,etime,time,stat,args | awk 'NR == 1 || (/wineserver|\.exe/ && !/awk/)' |
    sed 's/^/  ps: /' >&2 || true
  exit 1
}
# within SECONDS STEP COMMAND...: whether COMMAND succeeds within SECONDS, tried every STEP.
within() {
  local deadline=$((SECONDS + $1)) step=$2
  shift 2
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep "$step"
  done
}
# Bounded: a reader that starts while the desktop itself is still starting can wait for ever.
texts() { timeout 30 "${desktop[@]}" "$texts_exe" 2>/dev/null | tr -d '\r'; }
# The centre of the child window whose text is exactly $1, as "x y".
centre_of() { awk -F'\t' -v want="$1" '$2 == want {print $3, $4; exit}' "$tmp/texts"; }
has_label() { awk -F'\t' -v want="$1" '$1 == "Static" && $2 == want {found = 1} END {exit !found}' "$tmp/texts"; }
has_edit() { awk -F'\t' -v want="$1" '$1 == "Edit" && $2 == want {found = 1} END {exit !found}' "$tmp/texts"; }
box_texts() { timeout 30 "${desktop[@]}" "$texts_exe" box 2>/dev/null | tr -d '\r'; }
has_box_text() { box_texts >"$tmp/box" && grep -q "$1" "$tmp/box"; }
no_box() { ! has_box_text .; }
# await_box TEXT: whether a box with TEXT shows within 60 s (its texts in $tmp/box).
await_box() { within 60 0.25 has_box_text "$1"; }
# watch_boxes: from now on, while the clock window lasts, the program's message boxes as they
# show and go in $tmp/boxes (window_texts watch), for await_next_box and close_next_box.
watch_boxes() {
  boxes=0
  "${desktop[@]}" "$texts_exe" watch >"$tmp/boxes" 2>/dev/null &
  pids+=($!)
}
watched() { tr -d '\r' <"$tmp/boxes" | grep -qx "$1"; }
# await_next_box TEXT: whether the next box shows within 60 s, with TEXT (its texts in $tmp/box).
await_next_box() {
  boxes=$((boxes + 1))
  within 60 0.05 watched "shown $boxes" || return 1
  # Its lines: those from "open N" on, a text of several lines included.
  tr -d '\r' <"$tmp/boxes" | awk -v n="$boxes" '
    /^(open|shown|closed) [0-9]+/ { mine = $1 == "open" && $2 == n; sub(/^open [0-9]+\t/, "") }
    mine' >"$tmp/box"
  grep -q "$1" "$tmp/box"
}
# close_next_box: Return on the box that await_next_box saw, which must then go away.
close_next_box() {
  xdotool key Return
  within 10 0.05 watched "closed $boxes" || fail "the error box did not close"
}
# Whether the window shows what COMMAND asks of its texts (in $tmp/texts).
shows() { texts >"$tmp/texts" && "$@"; }
# wait_for COMMAND...: until the window shows it, within 30 s.
wait_for() { within 30 0.25 shows "$@"; }

# await_desktop: until the program's Wine desktop shows; its window in $desk.
await_desktop() {
  desk=$(timeout 30 xdotool search --sync --onlyvisible --name 'clockshift' | head -n1) ||
    fail "no Wine desktop"
}

# launch_program [ENV=VALUE...]: the program in its Wine desktop, output in $tmp/program.log;
# returns once its window shows the Set button, with the desktop's window in $desk. The X focus
# stays where Wine put it: on the window that the program activated.
# A start that Wine gave up (see WINEDEBUG above) never ran the program: the launch is tried
# once more, saying so.
wine_start_failure='failed to map the shared user data'
start_failed() { grep -q "$wine_start_failure" "$tmp/program.log"; }
desktop_up() {
  start_failed && return 0
  desk=$(xdotool search --onlyvisible --name 'clockshift' 2>/dev/null | head -n1)
  [ -n "$desk" ]
}
launched() { start_failed || shows grep -q '設定' "$tmp/texts"; }
launch_program() {
  local attempt
  for attempt in 1 2; do
    env "$@" "${desktop[@]}" "$prog" >"$tmp/program.log" 2>&1 &
    pids+=($!)
    # The window's reader only once the desktop is there: one that starts the desktop itself
    # races the program's own start.
    within 30 0.25 desktop_up || fail "no Wine desktop"
    if ! start_failed; then
      within 60 0.5 launched || fail "no clock window"
      start_failed || return 0
    fi
    [ "$attempt" = 1 ] || fail "Wine could not start the program twice"
    echo "$name: Wine could not start the program, once more:" >&2
    sed 's/^/  /' "$tmp/program.log" >&2
  done
}

# start_program [ENV=VALUE...]: launch_program, then the X focus on the desktop's window, where
# a window manager puts it; keys then reach the window under the pointer.
start_program() {
  launch_program "$@"
  xdotool windowfocus --sync "$desk"
  sleep 0.3
}

# type_offset SECONDS MILLISECONDS: typed into the two fields, the focus starting in the seconds
# field with its text selected.
type_offset() {
  xdotool type --delay 60 -- "$1"
  xdotool key --delay 60 Down
  xdotool type --delay 60 -- "$2"
  wait_for has_edit "$2" || fail "typed offset not in the field: $(cat "$tmp/texts")"
}

click_set() {
  local x y
  read -r x y < <(centre_of '設定') || fail "no Set button"
  xdotool mousemove --window "$desk" "$x" "$y" click 1
}

# close_box: Return on the open error box, which must then go away.
close_box() {
  xdotool key Return
  within 30 0.25 no_box || fail "the error box did not close"
}
