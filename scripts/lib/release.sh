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

# pack GENERATOR BUILD_DIR FILE: CPack's package of the build tree, made afresh in FILE's folder;
# it must be FILE. Every member has the time of release_epoch. CPack gives the .deb's members the
# modes of the umask and writes the zip's times in local time, hence umask 022 and UTC.
pack() {
  local generator=$1 build=$2 file=$3 epoch
  epoch=$(release_epoch)
  rm -f "$file"
  mkdir -p "$(dirname "$file")"
  (cd "$build" && umask 022 && TZ=UTC0 SOURCE_DATE_EPOCH=$epoch \
    cpack -G "$generator" -B "$(realpath "$(dirname "$file")")" >/dev/null)
  [ -f "$file" ] || { echo "${0##*/}: cpack made no $file" >&2; exit 1; }
  echo "$generator: $file, $(stat -c %s "$file") bytes"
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
