#!/usr/bin/env bash
# The packages are reproducible: the sources copied to another folder, on another file system
# where there is one (/dev/shm, where CPack then stages too), and built there as scripts/release
# builds them, under another umask, time zone and locale, give the same .deb and zip, byte for
# byte; diffoscope shows what differs. The copy takes the work tree's files as they are, so that uncommitted changes are in
# both builds.
#   reproducible.sh DEB ZIP
source "$(dirname "$0")/harness.sh"
deb=$1 zip=$2

epoch=$(release_epoch)
elsewhere=$work
if [ -d /dev/shm ] && [ -w /dev/shm ] && [ "$(stat -f -c %T /dev/shm)" != "$(stat -f -c %T .)" ]; then
  elsewhere=$(mktemp -d -p /dev/shm)
  trap 'status=$?; rm -rf "$elsewhere"; (exit $status); finish' EXIT
fi
copy=$elsewhere/elsewhere/clockshift
mkdir -p "$copy"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    xargs -0 cp -P --parents -t "$copy"
else
  tar --exclude=./build -cf - . | tar -xf - -C "$copy"
fi
(
  cd "$copy"
  umask 002
  export SOURCE_DATE_EPOCH=$epoch TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 LANG=C.UTF-8 TMPDIR=$elsewhere
  release_packages "$elsewhere/again"
) >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; exit 1; }

for first in "$deb" "$zip"; do
  again=$elsewhere/again/$(basename "$first")
  if cmp -s "$first" "$again"; then echo "ok: $(basename "$first") is the same"; else
    fail "$(basename "$first") differs in a second build"
    if command -v diffoscope >/dev/null; then
      timeout 300 diffoscope --no-progress "$first" "$again" >&2 || true
    else
      cmp "$first" "$again" >&2 || true
    fi
  fi
done
