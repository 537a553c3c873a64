# The workflows of CMakePresets.json that scripts/test runs and how it schedules them in its two
# lanes. Sourcing defines the lists, and exports nothing.
# shellcheck shell=bash

# The workflows (configure, build, test) that scripts/test runs, in this order; package builds
# the .deb and the Windows zip and checks them; linux-asan builds the Linux tests with clang and
# the sanitizers, and runs the fuzz targets briefly; linux-fuzz-soft runs them against the
# software Extended.
CLOCKSHIFT_WORKFLOWS=(linux-asan linux-arm64 windows linux-fuzz-soft linux package)
# Of those, the ones that run one after another beside the rest, which also run one after
# another: the Linux end-to-end tests mostly wait (the longest for three minutes), which the
# other lane's builds fill. The split evens the two lanes out; with package first in the other
# lane, that lane ended well after this one, and with linux-fuzz-soft here this one ended last
# now that the other lane compiles linux-asan one source at a time. The Windows tests then meet
# only the last of linux's tests and package's checks, not all of linux's (which made them twice
# as slow). The Windows test of the millisecond raises its priority.
CLOCKSHIFT_BESIDE=(linux package)
# The workflows that configure and compile before the packages installing in the background
# (CLOCKSHIFT_FIRST_PACKAGES of scripts/lib/packages.sh are enough for them), and wait for those
# only before their tests.
CLOCKSHIFT_COMPILE_FIRST=(package linux linux-asan linux-fuzz-soft)

# Workflows whose tests mostly wait (the Linux end-to-end tests wait on their daemons, displays
# and time limits, one of them for three minutes) run twice as many tests at once as the
# machine has cores (CLOCKSHIFT_WAITING_JOBS); the others as many as it has cores.
CLOCKSHIFT_WAITING=(linux)
