#!/usr/bin/env bash
# Form1's layout under Wine, in a prefix of this test's own so that no other test sees its
# settings change:
# - per-monitor DPI: moved to another DPI by WM_DPICHANGED, Form1 is laid out as a start at that
#   DPI (fonts, every window's place and size, the fields' formatting rectangles), for 96, 144
#   and 192 DPI; the system's DPI is Wine's LogPixels setting;
# - the fallback face: without "ＭＳ ゴシック" (an English locale, where Wine maps no face to
#   it) and with "Yu Gothic UI" (a Wine replacement of it by IPAPGothic), the fields take
#   "Yu Gothic UI"; with either face every field's text fits its formatting rectangle.
# Usage: win32_dpi.sh PROBE_EXE PREFIX OUT_DIR
set -euo pipefail
probe=$(realpath "$1")
mkdir -p "$2" "$3"
export WINEPREFIX=$(realpath "$2") WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
out=$3
trap 'wineserver -k 2>/dev/null || true' EXIT

# Wine's server and service processes outlive the commands that start them: they are never
# handed a pipe that someone waits on, only files.
log=$out/wine.log
# quiet WHAT COMMAND...: a step of the prefix's set-up, its output shown only when it fails. A
# failed step runs once more: once in some twenty runs under load, a "wine reg add" right after a
# restart failed with "ShellExecuteEx failed: Internal error" and no other sign. What the test
# checks comes after the set-up and is never run twice.
quiet() {
  local what=$1 attempt
  shift
  for attempt in 1 2; do
    "$@" </dev/null >"$log" 2>&1 && return 0
    echo "win32_dpi: cannot $what (attempt $attempt):" >&2
    cat "$log" >&2
  done
  exit 1
}
# restart: a fresh server, which reads the registry as the last one left it.
restart() {
  wineserver -k || true
  wineserver -w || true
  wineserver -p
}
# No server of an earlier run; Wine's null graphics driver, which the prefix keeps.
null_driver() {
  restart && wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f
}
quiet "set the null graphics driver" null_driver
# at_dpi DPI: the prefix's system DPI, with a fresh server that reads it. The value goes in
# through the server running, which writes it out as it ends.
set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f && restart
}
at_dpi() { quiet "set the prefix to $1 DPI" set_dpi "$1"; }
# probe ARGUMENT >FILE
probe() {
  timeout 60 wine "$probe" "$@" </dev/null >"$out/probe.txt" 2>&1 || {
    echo "win32_dpi: win32_dpi_probe $*:" >&2
    cat "$out/probe.txt" >&2
    exit 1
  }
  tr -d '\r' <"$out/probe.txt"
}

for dpi in 96 144 192; do
  at_dpi "$dpi"
  probe start >"$out/start-$dpi.txt"
done
read -r _ _ width_96 _ <"$out/start-96.txt"
read -r _ _ width_192 _ <"$out/start-192.txt"
if [ "$width_96" != 326x236 ] || [ "$width_192" != 652x472 ]; then
  echo "win32_dpi: Wine did not start at the DPI asked: $width_96 at 96, $width_192 at 192" >&2
  exit 1
fi

status=0
compare() {
  local from=$1 to=$2
  at_dpi "$from"
  probe "$to" >"$out/change-$from-$to.txt"
  if diff -u "$out/start-$to.txt" "$out/change-$from-$to.txt"; then
    echo "win32_dpi: $from -> $to DPI laid out as a start at $to"
  else
    echo "win32_dpi: $from -> $to DPI differs from a start at $to (above)" >&2
    status=1
  fi
}
compare 96 144
compare 96 192
compare 144 96
compare 192 144

# fits FILE [FACE]: every field's text fits its formatting rectangle (and is in FACE).
fits() {
  awk -v face="${2:-}" '
    $1 == "Edit" {
      split($9, r, /[,-]/)
      split($11, t, "x")
      used = $13; for (i = 14; i <= NF; i++) used = used " " $i
      if (t[1] > r[3] - r[1] || t[2] > r[4] - r[2] || (face != "" && used != face)) {
        print "win32_dpi: " FILENAME ": " $0 > "/dev/stderr"; bad = 1
      }
      fields++
    }
    END { exit bad || fields != 2 }' "$1"
}
for dpi in 96 144 192; do
  fits "$out/start-$dpi.txt" || status=1
done
wine_reg() { wine reg "$@" </dev/null >>"$log" 2>&1; }
export LC_ALL=en_US.UTF-8
wine_reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Yu Gothic UI' /d IPAPGothic /f
at_dpi 96
probe start >"$out/fallback-96.txt"
wine_reg delete 'HKCU\Software\Wine\Fonts\Replacements' /v 'Yu Gothic UI' /f
if fits "$out/fallback-96.txt" 'Yu Gothic UI'; then
  echo "win32_dpi: without MS Gothic the fields use Yu Gothic UI and their texts fit"
else
  status=1
fi
exit "$status"
