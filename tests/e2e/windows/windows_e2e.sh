#!/usr/bin/env bash
# End to end under Wine: clockshift.exe in a Wine desktop on Xvfb, real X key and mouse events
# (xdotool), the labels read back from the program's windows, and the clock change that the
# program asked for, which Wine refuses (it never sets the host clock) and reports with
# WINEDEBUG=err+sync (Wine 8) as a difference in milliseconds. The reading is pinned with
# libfaketime, frozen, so the difference is exactly the offset. The program reports the refusal
# in its error box, and the window stays as it was.
# Usage: windows_e2e.sh CLOCKSHIFT_EXE WINDOW_TEXTS_EXE ARTIFACT_DIR WINE_PREFIX
set -euo pipefail
prog=$(realpath "$1")
texts_exe=$(realpath "$2")
art=$3
prefix=$4
source "$(cd "$(dirname "$0")" && pwd)/../common.sh"

require_drop_and_display windows_e2e

mkdir -p "$art" "$prefix"
tmp=$(mktemp -d)
pids=()
cleanup() {
  wineserver -k 2>/dev/null || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

# A prefix of its own with the X11 driver; Japanese fonts through the locale.
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=ja_JP.UTF-8
export TZ=Asia/Tokyo
wineserver -p
wine wineboot >/dev/null 2>&1 || true

desktop=(wine explorer /desktop=clockshift,800x600)
faketime_lib=$(faketime_library)
reading='2024-12-31 23:59:59.500'
env LD_PRELOAD="$faketime_lib" FAKETIME="$reading" FAKETIME_DONT_FAKE_MONOTONIC=1 \
  WINEDEBUG=-all,err+sync "${desktop[@]}" "$prog" >"$tmp/program.log" 2>&1 &
pids+=($!)

fail() {
  echo "windows_e2e: $*" >&2
  import -window root "$art/windows-e2e-failure.png" 2>/dev/null || true
  sed 's/^/  program: /' "$tmp/program.log" >&2 || true
  exit 1
}
texts() { "${desktop[@]}" "$texts_exe" 2>/dev/null | tr -d '\r'; }
# The centre of the child window whose text is exactly $1, as "x y".
centre_of() { awk -F'\t' -v want="$1" '$2 == want {print $3, $4; exit}' "$tmp/texts"; }
has_label() { awk -F'\t' -v want="$1" '$1 == "Static" && $2 == want {found = 1} END {exit !found}' "$tmp/texts"; }
has_edit() { awk -F'\t' -v want="$1" '$1 == "Edit" && $2 == want {found = 1} END {exit !found}' "$tmp/texts"; }

desk=$(timeout 30 xdotool search --sync --onlyvisible --name 'clockshift' | head -n1) ||
  fail "no Wine desktop"
for _ in $(seq 60); do
  texts >"$tmp/texts" && grep -q '設定' "$tmp/texts" && break
  sleep 0.5
done
grep -q '設定' "$tmp/texts" || fail "no clock window"
xdotool windowfocus --sync "$desk"
sleep 0.3

# The focus starts in the seconds field with its text selected.
xdotool type --delay 60 '1'
xdotool key --delay 60 Down
xdotool type --delay 60 -- '-250'
# Until the window has taken the keys, then until it shows the result of the click.
wait_for() {
  for _ in $(seq 40); do
    texts >"$tmp/texts" && "$@" && return 0
    sleep 0.25
  done
  return 1
}
wait_for has_edit '-250' || fail "typed offset not in the field: $(cat "$tmp/texts")"
read -r x y < <(centre_of '設定') || fail "no Set button"
xdotool mousemove --window "$desk" "$x" "$y" click 1
wait_for has_label '2025/01/01 00:00:00:250' || true
import -window root "$art/windows-e2e.png"
cp "$tmp/program.log" "$art/windows-e2e-wine.log"
has_label '2024/12/31 23:59:59:500' || fail "Lb_OrgTime: $(cat "$tmp/texts")"
has_label '2025/01/01 00:00:00:250' || fail "Lb_DstTime: $(cat "$tmp/texts")"
# One second less 250 ms past the frozen reading.
grep -q 'not allowed: difference 750 ms' "$tmp/program.log" ||
  fail "no refused change of 750 ms"
box_texts() { "${desktop[@]}" "$texts_exe" box 2>/dev/null | tr -d '\r'; }
has_box_text() { box_texts >"$tmp/box" && grep -q "$1" "$tmp/box"; }
for _ in $(seq 40); do has_box_text '時刻を変更できませんでした。' && break; sleep 0.25; done
has_box_text '時刻を変更できませんでした。' || fail "no error box: $(cat "$tmp/box")"
# GetLastError's code, after the system's text for it.
grep -q '.(エラー 1314)' "$tmp/box" || fail "error box without the cause: $(cat "$tmp/box")"
xdotool key Return
for _ in $(seq 40); do has_box_text . || break; sleep 0.25; done
has_box_text . && fail "the error box did not close"
texts >"$tmp/texts" || fail "the clock window went away"
has_label '2025/01/01 00:00:00:250' || fail "Lb_DstTime after the box: $(cat "$tmp/texts")"
has_edit '-250' || fail "Ky_Milli after the box: $(cat "$tmp/texts")"
echo "windows_e2e: labels, the refused 750 ms change and its error box as expected"
