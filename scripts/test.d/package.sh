#!/usr/bin/env bash
# The packages. Builds the release program and its .deb, unpacks the .deb into a scratch root and
# checks the layout, the control data, the desktop entry, the AppStream data, the manual pages,
# the icons and lintian's verdict; then builds and checks the Windows zip. While the
# build has no program target, the checks that need the program say SKIP instead of passing.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/common.sh

if has_cap_sys_time; then
  echo "package.sh: CAP_SYS_TIME is effective; run it through scripts/test" >&2
  exit 1
fi
ensure_packages "${CLOCKSHIFT_BUILD_PACKAGES[@]}" "${CLOCKSHIFT_QT_PACKAGES[@]}" \
  "${CLOCKSHIFT_PACKAGING_PACKAGES[@]}"

version=$(sed -n 's/^project(clockshift VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
program=/usr/bin/clockshift
build=build/package
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work" # the checks run the program as another user too
failures=0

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

echo "-- the release build and its .deb"
# Debian's hardening flags: the program runs as root.
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake --preset linux-release -B "$build" -DCMAKE_INSTALL_PREFIX=/usr -DCLOCKSHIFT_BENCH=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCMAKE_C_FLAGS="$(flags CPPFLAGS) $(flags CFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
has_program=$(cat "$build/packaging/has-program")
targets=(clockshift_compressed_docs)
[ "$has_program" = yes ] && targets+=(clockshift)
cmake --build "$build" -j2 --target "${targets[@]}" >/dev/null
rm -f "$build"/clockshift_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$build/clockshift_${version}_amd64.deb
[ -f "$deb" ] || { echo "package.sh: cpack made no $deb" >&2; exit 1; }
root=$work/root
dpkg-deb -x "$deb" "$root"

echo "-- layout"
share=usr/share
expected=("$share/applications/org.clockshift.Clockshift.desktop"
  "$share/metainfo/org.clockshift.Clockshift.metainfo.xml"
  "$share/icons/hicolor/scalable/apps/clockshift.svg"
  "$share/man/man1/clockshift.1.gz" "$share/man/ja/man1/clockshift.1.gz"
  "$share/doc/clockshift/copyright" "$share/doc/clockshift/changelog.gz")
for size in 16 32 48 64 128; do expected+=("$share/icons/hicolor/${size}x${size}/apps/clockshift.png"); done
if [ "$has_program" = yes ]; then
  expected+=("${program#/}")
else
  echo "SKIP: the build has no clockshift target yet, so the .deb holds no program"
fi
missing=()
for file in "${expected[@]}"; do [ -e "$root/$file" ] || missing+=("$file"); done
same "every file in place" "${missing[*]}" ""
stray=$(find "$root" ! -type d -printf '%P\n' | grep -vE \
  '^usr/(bin/clockshift|share/(applications|metainfo|icons/hicolor|man|doc/clockshift)/.*)$' || true)
same "nothing outside the program's places" "$stray" ""
# Owners and modes as the archive records them: root only, executables only in usr/bin, and no
# set-uid bit anywhere.
bad_modes=$(dpkg-deb -c "$deb" | awk '
  $2 != "root/root" { print; next }
  $1 ~ /^d/ { if ($1 != "drwxr-xr-x") print; next }
  $1 ~ /^l/ { next }
  $6 ~ /^\.\/usr\/bin\// { if ($1 != "-rwxr-xr-x") print; next }
  $1 != "-rw-r--r--" { print }')
same "owners and modes" "$bad_modes" ""

echo "-- control data"
# No launcher and no pkexec: the window runs as the user; Qt's Wayland platform is recommended.
same "depends" "$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | grep -vE '^ *lib' | tr -d ' ' | paste -sd,)" \
  fonts-ipafont-gothic
same "recommends" "$(dpkg-deb -f "$deb" Recommends)" qt6-wayland

echo "-- desktop entry"
desktop=$root/$share/applications/org.clockshift.Clockshift.desktop
quiet "desktop-file-validate" desktop-file-validate "$desktop"
for key in 'Name\[ja\]' 'Comment\[ja\]' Name Comment; do
  check "desktop entry has $key" grep -q "^$key=." "$desktop"
done
exec_name=$(sed -n 's/^Exec=//p' "$desktop")
same "the menu starts the program as the user" "$exec_name" clockshift
icon=$(sed -n 's/^Icon=//p' "$desktop")
check "its icon is in the package" test -e "$root/$share/icons/hicolor/48x48/apps/$icon.png"

echo "-- AppStream"
metainfo=$root/$share/metainfo/org.clockshift.Clockshift.metainfo.xml
check "appstreamcli validate --no-net" appstreamcli validate --no-net "$metainfo"
launchable=$(xmllint --nonet --xpath 'string(//launchable[@type="desktop-id"])' "$metainfo")
check "its launchable is the desktop entry" test -e "$root/$share/applications/$launchable"
same "its release is this version" \
  "$(xmllint --nonet --xpath 'string(//releases/release[1]/@version)' "$metainfo")" "$version"

echo "-- manual pages"
# As lintian renders them.
render_page() { LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" >/dev/null; }
for page in man1/clockshift.1.gz ja/man1/clockshift.1.gz; do
  file=$root/$share/man/$page
  check "$page is gzip" gzip -t "$file"
  quiet "$page renders without warnings" render_page "$file"
done
check "the Japanese page is Japanese" grep -q '^\.SH 名前' \
  <(zcat "$root/$share/man/ja/man1/clockshift.1.gz")

echo "-- icons"
for size in 16 32 48 64 128; do
  same "${size} px icon size" \
    "$(identify -format '%wx%h' "$root/$share/icons/hicolor/${size}x${size}/apps/clockshift.png")" \
    "${size}x${size}"
done
packaging/icons/render.sh "$work/icons" >/dev/null
for png in packaging/icons/hicolor/*/apps/clockshift.png; do
  differ=$(compare -metric AE "$png" "$work/icons/${png#packaging/icons/}" null: 2>&1 || true)
  same "$png matches clockshift.svg" "$differ" 0
done
for file in clockshift.ico clockshift-32x32-16colours.png; do
  check "$file matches clockshift.svg" cmp "packaging/icons/$file" "$work/icons/$file"
done
same "window icon: one 32x32 image of 16 colours, 766 bytes" \
  "$(stat -c %s packaging/icons/clockshift.ico) $(file -b packaging/icons/clockshift.ico)" \
  "766 MS Windows icon resource - 1 icon, 32x32, 16 colors, 4 bits/pixel"

echo "-- lintian"
lintian_out=$work/lintian.txt
if lintian --fail-on error --display-info "$deb" >"$lintian_out" 2>&1; then echo "ok: lintian"; else
  fail "lintian"
fi
grep -v 'running with root privileges' "$lintian_out" || true

echo "-- the program"
if [ "$has_program" != yes ]; then
  echo "SKIP: no clockshift target yet: set-uid refusal and environment checks"
else
  binary=$root/${program#/}
  check "program is a stripped ELF file" grep -q 'ELF.*, stripped$' <(file -b "$binary")
  # Both runs may reach the window; timeout ends them. The user namespace gives the program
  # CAP_SYS_TIME in name only: the kernel still refuses any change of the clock.
  plugins=$work/plugins
  mkdir -p "$plugins/platforms"
  start() {
    timeout 5 env -i PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen QT_DEBUG_PLUGINS=1 \
      QT_PLUGIN_PATH="$plugins" DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent "$@" </dev/null 2>&1 || true
  }
  same "a privileged start ignores QT_PLUGIN_PATH" \
    "$(start unshare --user --map-root-user "$binary" | grep -c "$plugins" || true)" 0
  # Without rights the variables stay; this shows that the check above can see them.
  if [ "$(start setpriv --reuid=65534 --regid=65534 --clear-groups "$binary" |
    grep -c "$plugins" || true)" = 0 ]; then
    fail "an unprivileged start shows no trace of QT_PLUGIN_PATH; the check above proves nothing"
  fi
  # A set-uid root copy, started by nobody: only where the kernel honours set-uid here and the
  # bounding set cannot hand out CAP_SYS_TIME.
  cp "$binary" "$work/clockshift-suid" && chmod 4755 "$work/clockshift-suid"
  cp /usr/bin/id "$work/id-suid" && chmod 4755 "$work/id-suid"
  bnd=$(awk '/^CapBnd:/ {print $2}' /proc/self/status)
  if (((16#$bnd >> 25) & 1)); then
    echo "SKIP: set-uid refusal: CAP_SYS_TIME is in the bounding set"
  elif [ "$(setpriv --reuid=65534 --regid=65534 --clear-groups "$work/id-suid" -u)" != 0 ]; then
    echo "SKIP: set-uid refusal: set-uid is not honoured here"
  else
    status=0
    out=$(timeout 10 setpriv --reuid=65534 --regid=65534 --clear-groups env -i \
      QT_QPA_PLATFORM=offscreen DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent \
      "$work/clockshift-suid" </dev/null 2>&1) || status=$?
    same "a set-uid copy refuses to start" "$status" 1
    check "and says why" grep -q set-uid <<<"$out"
  fi
fi

echo "-- the Windows zip"
if ! cmake --list-presets 2>/dev/null | grep -q '"windows"'; then
  echo "SKIP: no windows preset"
else
  ensure_packages "${CLOCKSHIFT_WINDOWS_PACKAGES[@]}"
  wbuild=build/package-windows
  cmake --preset windows -B "$wbuild" -DCMAKE_BUILD_TYPE=Release -DCLOCKSHIFT_TESTS=OFF \
    -DCLOCKSHIFT_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
  win_has_program=$(cat "$wbuild/packaging/has-program")
  [ "$win_has_program" = yes ] && cmake --build "$wbuild" -j2 --target clockshift >/dev/null
  rm -f "$wbuild"/clockshift-*.zip
  (cd "$wbuild" && cpack -G ZIP >/dev/null)
  zip=$wbuild/clockshift-$version-win64.zip
  dir=clockshift-$version-win64
  want="$dir/LICENSE $dir/README.md"
  if [ "$win_has_program" = yes ]; then
    want="$dir/LICENSE $dir/README.md $dir/clockshift.exe"
  else
    echo "SKIP: the Windows build has no clockshift target yet, so the zip holds no program"
  fi
  listing=$(python3 -c 'import sys, zipfile; print(" ".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' "$zip")
  same "zip contents" "$listing" "$want"
  if [ "$win_has_program" = yes ]; then
    # The version resource holds its strings in UTF-16LE.
    check "clockshift.exe carries version $version" python3 - "$zip" "$dir/clockshift.exe" \
      "$version" <<'EOF'
import sys, zipfile
exe = zipfile.ZipFile(sys.argv[1]).read(sys.argv[2])
for text in ("FileVersion", "ProductVersion", sys.argv[3]):
    if text.encode("utf-16-le") not in exe:
        sys.exit("no " + text + " in the version resource")
EOF
  fi
  echo "zip: $zip, $(stat -c %s "$zip") bytes"
fi
echo "deb: $deb, $(stat -c %s "$deb") bytes"

if [ "$failures" -gt 0 ]; then
  echo "package.sh: $failures check(s) failed" >&2
  exit 1
fi
