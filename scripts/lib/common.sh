# Shared by the scripts: package installation and the drop of the right to set the clock.
# shellcheck shell=bash

# Debian packages, by what needs them. Add to the list that fits.
CLOCKSHIFT_BUILD_PACKAGES=(cmake g++ make ninja-build ccache pkg-config googletest libgtest-dev libgmock-dev
  libbenchmark-dev libcap-dev libcap2-bin strace python3 tzdata util-linux clang-format-14)
CLOCKSHIFT_QT_PACKAGES=(qt6-base-dev libgl-dev fonts-ipafont-gothic fontconfig libfontconfig-dev
  libwayland-dev)
# The end-to-end runs: a display, real input, the window read over AT-SPI, the clock call traced,
# a private system bus with python-dbusmock and the real systemd-timedated (busctl, systemd), and
# the same program on private Wayland compositors (weston, mutter, KWin with its usual frame, sway)
# with Qt's Wayland plug-in and its clipboard; the real polkitd with its text agent.
CLOCKSHIFT_X11_PACKAGES=(xvfb xauth xdotool x11-utils imagemagick libfaketime faketime dbus at-spi2-core
  python3-pyatspi gir1.2-atspi-2.0 strace util-linux python3-dbusmock systemd
  weston mutter kwin-wayland kwin-style-breeze sway qt6-wayland wl-clipboard
  polkitd pkexec openssl)
# 64-bit only: no i386 multiarch is needed for Wine to run the cross-built programs. The end to
# end run under Wine also needs a display, real input, a screenshot and a pinned clock reading.
CLOCKSHIFT_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64
  libwine fonts-wine googletest fonts-ipafont-gothic xvfb xdotool imagemagick libfaketime)

# The platform-free core cross-built for 64-bit ARM and its tests run under qemu-user; GoogleTest
# is built from the googletest sources.
CLOCKSHIFT_ARM64_PACKAGES=(g++-aarch64-linux-gnu qemu-user googletest)

# The .deb and its checks: validators, lintian, icon rendering, the manual pages.
CLOCKSHIFT_PACKAGING_PACKAGES=(dpkg-dev lintian desktop-file-utils appstream libxml2-utils
  librsvg2-bin imagemagick groff-base man-db util-linux libcap2-bin)

# The fuzz targets and the clang build of the tests: clang, its libFuzzer and sanitizer run-times.
CLOCKSHIFT_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

# What every tree of CLOCKSHIFT_COMPILE_FIRST needs to configure and compile. scripts/test
# installs these first and the rest meanwhile, while those trees compile.
CLOCKSHIFT_FIRST_PACKAGES=("${CLOCKSHIFT_BUILD_PACKAGES[@]}" "${CLOCKSHIFT_QT_PACKAGES[@]}"
  "${CLOCKSHIFT_FUZZ_PACKAGES[@]}" xvfb)
CLOCKSHIFT_COMPILE_FIRST=(package linux linux-asan linux-fuzz-soft)

# The workflows (configure, build, test) that scripts/test runs, in this order; package builds
# the .deb and the Windows zip and checks them; linux-asan builds the Linux tests with clang and
# the sanitizers, and runs the fuzz targets briefly; linux-fuzz-soft runs them against the
# software Extended.
CLOCKSHIFT_WORKFLOWS=(linux-asan linux-arm64 windows linux package linux-fuzz-soft)
# Of those, the ones that run one after another beside the rest, which also run one after
# another: the Linux end-to-end tests mostly wait (the longest for three minutes), which the
# other lane's builds fill. The split evens the two lanes out: on a fresh machine with package
# first in the other lane, that lane ended some 105 s after this one, and the whole run took
# 754 s; with package after linux here and linux-arm64 in its place there, 641 and 695 s. The
# Windows tests then meet only the last of linux's tests and package's checks, not all of linux's
# (which made them twice as slow). The Windows test of the millisecond raises its priority.
CLOCKSHIFT_BESIDE=(linux package linux-fuzz-soft)

# ctest runs as many tests at once as the machine has cores: the test presets cannot say so
# (CMake 3.25 takes only a fixed number there). Tests that share a Wine desktop hold a
# RESOURCE_LOCK and still take turns.
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
# Workflows whose tests mostly wait (the Linux end-to-end tests wait on their daemons, displays
# and time limits, one of them for three minutes) run twice as many at once: on 2 cores the
# linux workflow's tests took 202 s instead of about 330 s.
CLOCKSHIFT_WAITING=(linux)
CLOCKSHIFT_WAITING_JOBS=${CLOCKSHIFT_WAITING_JOBS:-$((2 * $(nproc)))}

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
  export DEBIAN_FRONTEND=noninteractive
  # Once per run: a second install (scripts/test's in the background) finds the lists fresh.
  if [ -z "${CLOCKSHIFT_APT_UPDATED:-}" ]; then
    apt-get update -qq
    CLOCKSHIFT_APT_UPDATED=1
  fi
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Starts an Xvfb on the first free display for at most LIMIT seconds, its screen SCREEN
# (1024x768x24 unless given), and writes the display's number to FILE; sets xvfb_pid and
# xvfb_display (":N"). False when the server is not up within 10 s. It gets none of the caller's
# output, which a reader of a pipe would wait for.
#   start_xvfb FILE LIMIT [SCREEN]
start_xvfb() {
  local file=$1 limit=$2 screen=${3:-1024x768x24} _
  timeout "$limit" Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$file" \
    </dev/null >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do
    if [ -s "$file" ]; then
      xvfb_display=":$(head -n1 "$file")"
      return 0
    fi
    sleep 0.05
  done
  return 1
}

# True when CAP_SYS_TIME (bit 25) is in this process's effective set.
has_cap_sys_time() {
  local eff
  eff=$(awk '/^CapEff:/ {print $2}' /proc/self/status)
  (( (16#$eff >> 25) & 1 ))
}

# Ends the calling script, named NAME in the message, when this process could set the clock:
# the checks, trials and benchmarks never may.
refuse_clock_right() {
  if has_cap_sys_time; then
    echo "$1: CAP_SYS_TIME is effective; run inside capsh --drop=cap_sys_time" >&2
    exit 1
  fi
}

# Re-runs the calling script, given as "$0" "$@", without CAP_SYS_TIME (capsh drops it from the
# bounding set too, so nothing started later can regain it); refuses to go on when the right is
# still effective after the drop. Every script that builds or tests starts with it.
drop_clock_right() {
  if has_cap_sys_time; then
    if [ "${CLOCKSHIFT_CAP_DROPPED:-}" = 1 ]; then
      echo "FATAL: CAP_SYS_TIME is still effective after the drop; not going on." >&2
      grep -E '^Cap(Eff|Bnd):' /proc/self/status >&2
      exit 1
    fi
    command -v capsh >/dev/null || ensure_packages libcap2-bin
    export CLOCKSHIFT_CAP_DROPPED=1
    exec capsh --drop=cap_sys_time -- -c 'exec bash "$0" "$@"' "$@"
  fi
  if [ "${CLOCKSHIFT_CAP_DROPPED:-}" = 1 ]; then
    echo "CAP_SYS_TIME dropped: $(grep -E '^CapEff:' /proc/self/status)"
  fi
}
