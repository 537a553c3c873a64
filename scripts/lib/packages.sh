# The Debian packages that the scripts need, by what needs them, and their installation.
# Sourcing defines the lists and ensure_packages, and exports nothing.
# shellcheck shell=bash

# Debian packages, by what needs them. Add to the list that fits.
CLOCKSHIFT_BUILD_PACKAGES=(cmake g++ make ninja-build ccache pkg-config googletest libgtest-dev libgmock-dev
  libbenchmark-dev libcap-dev libcap2-bin strace python3 tzdata util-linux clang-format-14)
CLOCKSHIFT_QT_PACKAGES=(qt6-base-dev libgl-dev fonts-ipafont-gothic fontconfig libfontconfig-dev
  libwayland-dev wayland-protocols)
# The end-to-end runs: a display, real input, the window read over AT-SPI, the clock call traced,
# a private system bus with python-dbusmock and the real systemd-timedated (busctl, systemd), and
# the same program on private Wayland compositors (weston, mutter, KWin with its usual frame, sway)
# with Qt's Wayland plug-in and its clipboard; the real polkitd with its text agent, and GTK's and
# KDE's agents under a window manager.
CLOCKSHIFT_X11_PACKAGES=(xvfb xauth xdotool x11-utils imagemagick libfaketime faketime dbus at-spi2-core
  python3-pyatspi gir1.2-atspi-2.0 strace util-linux python3-dbusmock systemd
  weston mutter kwin-wayland kwin-style-breeze sway qt6-wayland wl-clipboard
  polkitd pkexec openssl policykit-1-gnome polkit-kde-agent-1 openbox)
# 64-bit only: no i386 multiarch is needed for Wine to run the cross-built programs. The end to
# end run under Wine also needs a display, real input, a screenshot and a pinned clock reading.
CLOCKSHIFT_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64
  libwine fonts-wine googletest fonts-ipafont-gothic xvfb xdotool imagemagick libfaketime)

# The platform-free core cross-built for 64-bit ARM and its tests run under qemu-user; GoogleTest
# is built from the googletest sources.
CLOCKSHIFT_ARM64_PACKAGES=(g++-aarch64-linux-gnu qemu-user googletest)

# The .deb and its checks: validators, lintian, icon rendering, the manual pages, diffoscope's
# report when a second build differs.
CLOCKSHIFT_PACKAGING_PACKAGES=(dpkg-dev lintian desktop-file-utils appstream libxml2-utils
  librsvg2-bin imagemagick groff-base man-db util-linux libcap2-bin diffoscope-minimal)

# scripts/release: what the .deb, the Windows zip and the source tarball are built with, no more
# (no Wine, no test tools). file lets CPack find the program for dpkg-shlibdeps.
CLOCKSHIFT_RELEASE_PACKAGES=(git cmake g++ ninja-build ccache pkg-config python3 libcap2-bin
  qt6-base-dev libgl-dev libfontconfig-dev libwayland-dev wayland-protocols dpkg-dev file
  g++-mingw-w64-x86-64-posix
  binutils-mingw-w64-x86-64)

# The fuzz targets and the clang build of the tests: clang, its libFuzzer and sanitizer run-times.
CLOCKSHIFT_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

# What every tree of CLOCKSHIFT_COMPILE_FIRST (scripts/lib/lanes.sh) needs to configure and
# compile. scripts/test installs these first and the rest meanwhile, while those trees compile.
CLOCKSHIFT_FIRST_PACKAGES=("${CLOCKSHIFT_BUILD_PACKAGES[@]}" "${CLOCKSHIFT_QT_PACKAGES[@]}"
  "${CLOCKSHIFT_FUZZ_PACKAGES[@]}" xvfb)

# Installs the packages that are missing; quick when all are there.
ensure_packages() {
  local missing=() installed p
  # One query for all: one per package took seconds that the workflows waiting for it lost.
  # dpkg-query fails when it knows one of them not at all, as on a fresh machine.
  installed=" $({ dpkg-query -W -f='${Package}=${Status}\n' "$@" 2>/dev/null || true; } |
    sed -n 's/=install ok installed$//p' | tr '\n' ' ')"
  for p in "$@"; do
    [[ "$installed" == *" $p "* ]] || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "== installing: ${missing[*]}"
  # Once per run: a second install (scripts/test's in the background) finds the lists fresh.
  if [ -z "${CLOCKSHIFT_APT_UPDATED:-}" ]; then
    apt-get update -qq
    CLOCKSHIFT_APT_UPDATED=1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" \
    >/dev/null
}
