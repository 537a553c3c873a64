#!/usr/bin/env bash
# The packaged program: stripped, and deaf to QT_PLUGIN_PATH when it starts with the right to set
# the clock. Both runs may reach the window; timeout ends them. The user namespace gives the
# program CAP_SYS_TIME in name only: the kernel still refuses any change of the clock.
#   program.sh DEB VERSION
source "$(dirname "$0")/harness.sh"
unpack "$1"

binary=$root/usr/bin/clockshift
check "program is a stripped ELF file" grep -q 'ELF.*, stripped$' <(file -b "$binary")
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
