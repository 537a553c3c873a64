#!/usr/bin/env bash
# Every box of the program has the keyboard when it opens. Under Wine in its desktop on Xvfb,
# nothing but the program and Wine moves the X focus, and the pointer rests away from every
# window, so a key reaches only the window that Wine made the foreground one: a Return must
# close the box. First the warning at start, which has no owner and opens before any window of
# the program (the program as a standard user starts it); then the error box of a Set click,
# which the kernel refuses.
# Usage: box_keyboard.sh CLOCKSHIFT_EXE STANDARD_USER_EXE WINDOW_TEXTS_EXE ARTIFACT_DIR WINE_PREFIX
set -euo pipefail
prog=$(realpath "$1") standard=$(realpath "$2") texts_exe=$(realpath "$3") art=$4 prefix=$5
name=box_keyboard
source "$(cd "$(dirname "$0")" && pwd)/wine_desktop.sh"

# The desktop's top left corner, outside every window of the program.
# Without --sync, which waits for ever when the pointer is there already.
rest_pointer() { xdotool mousemove 3 3; }
# until_gone PID: whether the process ends within 10 s.
gone() { ! kill -0 "$1" 2>/dev/null; }
until_gone() { within 10 0.25 gone "$1"; }

rest_pointer
"${desktop[@]}" "$standard" >"$tmp/program.log" 2>&1 &
standard_pid=$!
pids+=("$standard_pid")
await_desktop
await_box '管理者として実行してください。' || fail "no warning at start: $(cat "$tmp/box")"
import -window root "$art/box-keyboard-warning.png"
xdotool key Return
# The warning's OK ends the program.
until_gone "$standard_pid" || fail "the warning at start took no Return"
echo "box_keyboard: the warning at start closed with Return"

launch_program
type_offset 1 -250
click_set
rest_pointer
await_box '時刻を変更できませんでした。' || fail "no error box: $(cat "$tmp/box")"
import -window root "$art/box-keyboard-error.png"
close_box
texts >"$tmp/texts" || fail "the clock window went away"
echo "box_keyboard: the error box of a Set click closed with Return"
