# The release's packages, built so that the same sources give the same bytes whoever builds them
# where: sourced by scripts/release and the package checks, from the source folder.
# shellcheck shell=bash

# release_epoch: the time that every packed file carries: SOURCE_DATE_EPOCH when the builder
# sets it, else the time of the last commit, else the time of the top CMakeLists.txt (in a source
# tarball from git archive, every file has the commit's time).
release_epoch() {
  if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    echo "$SOURCE_DATE_EPOCH"
  elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git log -1 --format=%ct
  else
    stat -c %Y CMakeLists.txt
  fi
}

# pack GENERATOR BUILD_DIR FILE: CPack's package (DEB or ZIP) of the build tree, made afresh as
# FILE, the name CPack gives it. CPack's own packages differ by where and by whom they were made:
# the .deb's Installed-Size counts the sizes of the staged folders, which the file system decides;
# the members follow the order in which the file system lists them, the umask gives the modes of
# the .deb's outer members and the zip's times are in local time. So CPack only stages the files
# and works out the control data, and the package is written again from them: every file with
# the modes 644 or 755 and the time of release_epoch, in the order of its name.
pack() {
  local generator=$1 build=$2 file=$3 epoch scratch status=0
  epoch=$(release_epoch)
  scratch=$(mktemp -d)
  rm -f "$file"
  mkdir -p "$(dirname "$file")"
  (cd "$build" && umask 022 && TZ=UTC0 SOURCE_DATE_EPOCH=$epoch \
    cpack -G "$generator" -B "$scratch" >/dev/null) || status=$?
  if [ "$status" -eq 0 ] && [ -f "$scratch/$(basename "$file")" ]; then
    case $generator in
      DEB) pack_deb_again "$scratch" "$file" "$epoch" || status=$? ;;
      ZIP) pack_zip_again "$scratch/$(basename "$file")" "$file" "$epoch" || status=$? ;;
    esac
  else
    echo "${0##*/}: cpack made no $(basename "$file")" >&2
    status=1
  fi
  rm -rf "$scratch"
  [ "$status" -eq 0 ] || exit "$status"
  echo "$generator: $file, $(stat -c %s "$file") bytes"
}

# pack_deb_again SCRATCH FILE EPOCH: the .deb from the files that CPack staged in SCRATCH and its
# control data, with dpkg-deb; Installed-Size counted as dpkg-gencontrol counts it (each file in
# KiB rounded up, anything else as 1).
pack_deb_again() {
  local scratch=$1 file=$2 epoch=$3 tree=$1/tree stage size
  # One chain: pack calls this where a failure would not end the script by itself.
  stage=$(find "$scratch/_CPack_Packages" -path '*/DEB/*' -name control -printf '%h\n' -quit) &&
    [ -n "$stage" ] && mkdir -p "$tree/DEBIAN" &&
    find "$stage" -mindepth 1 -maxdepth 1 -type d -exec cp -a -t "$tree" {} + &&
    LC_ALL=C sort -k 2 "$stage/md5sums" >"$tree/DEBIAN/md5sums" &&
    chmod -R u=rwX,go=rX "$tree" &&
    size=$(find "$tree" -mindepth 1 -path "$tree/DEBIAN" -prune -o -printf '%y %s\n' |
      awk '{ n += ($1 == "f" || $1 == "l") ? int(($2 + 1023) / 1024) : 1 } END { print n }') &&
    sed "s/^Installed-Size: .*/Installed-Size: $size/" "$stage/control" >"$tree/DEBIAN/control" &&
    find "$tree" -exec touch -h -d "@$epoch" {} + &&
    SOURCE_DATE_EPOCH=$epoch dpkg-deb --root-owner-group -Zgzip -z9 --build "$tree" "$file" >/dev/null
}

# pack_zip_again ZIP FILE EPOCH: CPack's ZIP written again as FILE.
pack_zip_again() {
  python3 - "$@" <<'PY'
import sys, time, zipfile

source, target, epoch = sys.argv[1], sys.argv[2], int(sys.argv[3])
stamp = time.gmtime(epoch)[:6]
with zipfile.ZipFile(source) as packed, zipfile.ZipFile(target, "w") as out:
    for member in sorted(packed.infolist(), key=lambda m: m.filename):
        info = zipfile.ZipInfo(member.filename, date_time=stamp)
        info.create_system = 3  # Unix, so that the modes below count
        if member.is_dir():
            info.external_attr = 0o40755 << 16 | 0x10
        else:
            executable = (member.external_attr >> 16) & 0o100
            info.external_attr = (0o100755 if executable else 0o100644) << 16
        info.compress_type = zipfile.ZIP_DEFLATED
        out.writestr(info, packed.read(member), compresslevel=9)
PY
}

# release_version: the project's version, from the package tree of the source folder.
release_version() {
  sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/package/CMakeCache.txt
}

# release_packages OUT: the .deb and the Windows zip of the source folder, in OUT. The trees of
# the presets package and windows-release are configured afresh, so that no setting left in a
# cache reaches the release.
release_packages() {
  local out=$1 version epoch preset
  epoch=$(release_epoch)
  for preset in package windows-release; do
    SOURCE_DATE_EPOCH=$epoch cmake --preset "$preset" --fresh >/dev/null
    SOURCE_DATE_EPOCH=$epoch cmake --build --preset "$preset" >/dev/null
  done
  version=$(release_version)
  SOURCE_DATE_EPOCH=$epoch pack DEB build/package "$out/clockshift_${version}_amd64.deb"
  SOURCE_DATE_EPOCH=$epoch pack ZIP build/windows-release "$out/clockshift-${version}-win64.zip"
}
