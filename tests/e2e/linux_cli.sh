#!/usr/bin/env bash
# The real program's command line: --help and --version end without a window, in the language of
# the messages' locale, and with status 1 when their text cannot be written; any other argument
# is a usage error, and without a display the program ends with one line instead of Qt's abort.
# Usage: linux_cli.sh PROGRAM
set -uo pipefail
prog=$1
failed=0
# expect STATUS STDOUT_LINES STDERR_LINES ARGS...: the exit status and the line counts.
expect() {
  local status=$1 outs=$2 errs=$3 got out err
  shift 3
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent \
    timeout 20 "$prog" "$@" 2>/tmp/linux_cli.$$)
  got=$?
  err=$(cat /tmp/linux_cli.$$)
  rm -f /tmp/linux_cli.$$
  local n_out n_err
  n_out=$(printf '%s' "$out" | grep -c '' || true)
  n_err=$(printf '%s' "$err" | grep -c '' || true)
  if [ "$got" != "$status" ] || { [ "$outs" != any ] && [ "$n_out" != "$outs" ]; } || [ "$n_err" != "$errs" ]; then
    echo "linux_cli: clockshift $*: status $got, $n_out lines out, $n_err lines err; want $status, $outs, $errs" >&2
    printf '  out: %s\n  err: %s\n' "$out" "$err" >&2
    failed=1
  fi
}
expect 0 any 0 --help
expect 0 1 0 --version
expect 2 0 2 --frobnicate
expect 2 0 2 --help extra
expect 1 0 1
# A full disk: the text does not reach its reader, which the status and one line say.
for option in --help --version; do
  err=$(timeout 20 "$prog" "$option" 2>&1 >/dev/full); status=$?
  if [ "$status" != 1 ] || [ "$(printf '%s\n' "$err" | grep -c '')" != 1 ]; then
    echo "linux_cli: clockshift $option >/dev/full: status $status, stderr: $err" >&2
    failed=1
  fi
done
# The first line of --help in each locale: LC_ALL, then LC_MESSAGES, then LANG decides.
first_line() { env -u LC_ALL -u LC_MESSAGES -u LANG "$@" timeout 20 "$prog" --help | head -n1; }
while IFS=';' read -r settings want; do
  # shellcheck disable=SC2086 # the settings are words
  got=$(first_line $settings)
  if [ "$got" != "$want" ]; then
    echo "linux_cli: --help with $settings: first line '$got', want '$want'" >&2
    failed=1
  fi
done <<'CASES'
LANG=C.UTF-8;Usage: clockshift [--help | --version]
LANG=ja_JP.UTF-8;使い方: clockshift [--help | --version]
LANG=ja_JP.UTF-8 LC_MESSAGES=C;Usage: clockshift [--help | --version]
LANG=C LC_MESSAGES=en_US.UTF-8 LC_ALL=ja_JP.UTF-8;使い方: clockshift [--help | --version]
CASES
# Both languages end with the platform's lines.
for lang in C.UTF-8 ja_JP.UTF-8; do
  if ! env -u LC_ALL -u LC_MESSAGES LANG=$lang timeout 20 "$prog" --help | grep -q 'org\.freedesktop\.timedate1'; then
    echo "linux_cli: --help with LANG=$lang names no time service" >&2
    failed=1
  fi
done
# The English help is plain ASCII, the platform's lines too.
if env -u LC_ALL -u LC_MESSAGES LANG=C timeout 20 "$prog" --help | LC_ALL=C grep -q '[^ -~]'; then
  echo "linux_cli: the English help holds a character beyond ASCII" >&2
  failed=1
fi
# A display that cannot be reached: Qt's own warnings are held back for the one line.
out=$(DISPLAY=:9999 QT_QPA_PLATFORM=xcb timeout 20 "$prog" 2>&1); status=$?
if [ "$status" != 1 ] || [ "$(printf '%s\n' "$out" | grep -c '')" != 1 ]; then
  echo "linux_cli: unreachable display: status $status, output: $out" >&2
  failed=1
fi
[ "$failed" = 0 ] && echo "linux_cli: --help, --version, their languages and failed writes, usage error and no display as expected"
exit "$failed"
