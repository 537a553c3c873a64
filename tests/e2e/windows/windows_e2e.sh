#!/usr/bin/env bash
# End to end under Wine: clockshift.exe in a Wine desktop on Xvfb, real X key and mouse events
# (xdotool), the labels read back from the program's windows, and the clock change that the
# program asked for, which Wine refuses (it never sets the host clock) and reports with
# WINEDEBUG=err+sync (Wine 8) as a difference in milliseconds. The reading is pinned with
# libfaketime, frozen, so the difference is exactly the offset. The program reports the refusal
# in its error box, and the window stays as it was.
# Usage: windows_e2e.sh CLOCKSHIFT_EXE WINDOW_TEXTS_EXE ARTIFACT_DIR WINE_PREFIX
set -euo pipefail
prog=$(realpath "$1") texts_exe=$(realpath "$2") art=$3 prefix=$4 name=windows_e2e
source "$(cd "$(dirname "$0")" && pwd)/wine_desktop.sh"

start_program LD_PRELOAD="$(faketime_library)" FAKETIME='2024-12-31 23:59:59.500' \
  FAKETIME_DONT_FAKE_MONOTONIC=1 WINEDEBUG="$WINEDEBUG,err+sync"

type_offset 1 -250
click_set
wait_for has_label '2025/01/01 00:00:00:250' || true
import -window root "$art/windows-e2e.png"
cp "$tmp/program.log" "$art/windows-e2e-wine.log"
has_label '2024/12/31 23:59:59:500' || fail "Lb_OrgTime: $(cat "$tmp/texts")"
has_label '2025/01/01 00:00:00:250' || fail "Lb_DstTime: $(cat "$tmp/texts")"
# One second less 250 ms past the frozen reading.
grep -q 'not allowed: difference 750 ms' "$tmp/program.log" ||
  fail "no refused change of 750 ms"
await_box '時刻を変更できませんでした。' || fail "no error box: $(cat "$tmp/box")"
# The cause in our own words, with GetLastError's code.
grep -q '特権がありません。.*(エラー 1314)' "$tmp/box" ||
  fail "error box without the cause: $(cat "$tmp/box")"
close_box
texts >"$tmp/texts" || fail "the clock window went away"
has_label '2025/01/01 00:00:00:250' || fail "Lb_DstTime after the box: $(cat "$tmp/texts")"
has_edit '-250' || fail "Ky_Milli after the box: $(cat "$tmp/texts")"
echo "windows_e2e: labels, the refused 750 ms change and its error box as expected"
