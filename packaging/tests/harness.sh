# Sourced first by every package check, from the source folder: refuses to run with the right to
# set the clock, makes a scratch folder that other users can enter (the checks run the program
# as nobody too) and gives the check helpers, and pack of scripts/lib/release.sh. A script that
# counted a failed check ends with status 1, whatever comes after.
# shellcheck shell=bash
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
source scripts/lib/clock_right.sh
source scripts/lib/release.sh

name=$(basename "$0")
refuse_clock_right "$name"

share=usr/share
work=$(mktemp -d)
chmod 755 "$work"
failures=0
finish() {
  local status=$?
  rm -rf "$work"
  if [ "$status" -eq 0 ] && [ "$failures" -gt 0 ]; then
    echo "$name: $failures check(s) failed" >&2
    status=1
  fi
  exit "$status"
}
trap finish EXIT

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# check WHAT COMMAND...: passes when COMMAND succeeds; shows its output when it does not.
check() {
  local what=$1 out
  shift
  if out=$("$@" 2>&1); then echo "ok: $what"; else
    printf '%s\n' "$out" >&2
    fail "$what"
  fi
}
# quiet WHAT COMMAND...: passes when COMMAND succeeds and says nothing at all.
quiet() {
  local what=$1 out
  shift
  if out=$("$@" 2>&1) && [ -z "$out" ]; then echo "ok: $what"; else
    printf '%s\n' "$out" >&2
    fail "$what"
  fi
}
# same WHAT ACTUAL EXPECTED
same() {
  if [ "$2" = "$3" ]; then echo "ok: $1"; else fail "$1: got '$2', expected '$3'"; fi
}
# skip WHY: ends the script as skipped (SKIP_RETURN_CODE of the package tests).
skip() {
  echo "SKIP: $*"
  exit 77
}

# unpack DEB: the package's files under $root.
unpack() {
  root=$work/root
  dpkg-deb -x "$1" "$root"
}
