#!/usr/bin/env bash
# The shift is the offset to the millisecond with a running clock: twenty clicks of the Set
# button under Wine, ten with +4.877 s and ten with -4.877 s, each change refused by Wine and
# reported with WINEDEBUG=err+sync as "not allowed: difference N ms".
#
# Wine's rule (ntdll NtSetSystemTime): N = (new - now) / 10000, a C division of 100-ns ticks,
# so truncated toward zero, where now is Wine's own reading inside the call (CLOCK_REALTIME, or
# CLOCK_REALTIME_COARSE where that ticks at 1 ms or finer). The program sets new = B + offset,
# B being the millisecond boundary that its precise reading has just passed, so now - B is the
# time lost, which must stay below 1 ms:
#   offset > 0: new - now lies in (offset - 1 ms, offset), N = offset - 1
#   offset < 0: new - now lies in (offset - 1 ms, offset], N = offset
# A coarse clock lags behind by up to its tick, which moves N up by at most one: there N may
# also be offset (offset > 0) or offset + 1 (offset < 0).
# Time lost can only move N down. Under full load, with the raised priority below, one click in
# twenty once lost 2 ms: a pause between the two readings that the program cannot prevent (on a
# virtual machine the host may take a core away for a moment). So one click in ten may lose
# more, and none may gain; a program that lost time of its own (work of a millisecond or more
# between its reading and the change) would lose it in most clicks, and one that added time in
# any.
# Usage: exact_shift.sh CLOCKSHIFT_EXE WINDOW_TEXTS_EXE ARTIFACT_DIR WINE_PREFIX
set -euo pipefail
prog=$(realpath "$1") texts_exe=$(realpath "$2") art=$3 prefix=$4 name=exact_shift
# Nothing may delay the program between its reading and the change, but scripts/test runs the
# other lane's tests and builds beside this one: the test and all it starts (Wine, the program)
# come before them for the cores. Without the right to, it runs as it is.
renice -n -10 -p $$ >/dev/null 2>&1 || echo "$name: runs without a raised priority" >&2
source "$(cd "$(dirname "$0")" && pwd)/wine_desktop.sh"

coarse_ns=$(python3 -c 'import time; print(round(time.clock_getres(5) * 1e9))')
clicks=10

# shift_clicks SECONDS MILLISECONDS EXPECTED...: the differences Wine reported for $clicks
# clicks must each be one of EXPECTED.
shift_clicks() {
  local sec=$1 milli=$2 i
  shift 2
  start_program WINEDEBUG="$WINEDEBUG,err+sync"
  type_offset "$sec" "$milli"
  watch_boxes
  for i in $(seq "$clicks"); do
    click_set
    await_next_box 'エラー 1314' || fail "click $i: no error box: $(cat "$tmp/box")"
    close_next_box
  done
  wineserver -k 2>/dev/null || true
  cp "$tmp/program.log" "$art/exact-shift-$sec-$milli.log"
  local reported
  reported=$(sed -n 's/.*not allowed: difference \(-\?[0-9]*\) ms.*/\1/p' "$tmp/program.log")
  [ "$(wc -l <<<"$reported")" -eq "$clicks" ] ||
    fail "$clicks refused changes expected, Wine reported: $(tr '\n' ' ' <<<"$reported")"
  local n lowest=$1 paused=0
  for n in "$@"; do [ "$n" -lt "$lowest" ] && lowest=$n; done
  for n in $reported; do
    [[ " $* " == *" $n "* ]] && continue
    if [ "$n" -lt "$lowest" ] && [ "$paused" = 0 ]; then
      paused=1
      echo "exact_shift: offset $sec s $milli ms: one click lost $((lowest - n)) ms more (Wine saw $n)" >&2
      continue
    fi
    fail "offset $sec s $milli ms: Wine saw $n ms, expected one of $*: $(tr '\n' ' ' <<<"$reported")"
  done
  echo "exact_shift: offset $sec s $milli ms, Wine reported (ms):" $reported
  wineserver -p
}

if [ "$coarse_ns" -le 1000000 ]; then
  shift_clicks 4 877 4876 4877
  shift_clicks -4 -877 -4877 -4876
else
  shift_clicks 4 877 4876
  shift_clicks -4 -877 -4877
fi
echo "exact_shift: every click of $((2 * clicks)) shifted by the offset to the millisecond, bar a pause"
