# Sourced by the end-to-end scripts: a private bus that stands in for the system bus, with
# python-dbusmock playing the system's services on it. Needs tmp and pids set (see linux_e2e.sh);
# every process it starts ends after limit seconds (300 unless the script sets it).
# shellcheck shell=bash

# Starts the bus with a configuration of its own and exports DBUS_SYSTEM_BUS_ADDRESS. Any local
# user may connect and call anything, as a desktop's system bus lets clients reach the time
# service and polkit. Optional: the socket's path, and a folder of .service files the bus may
# start on demand.
start_private_system_bus() {
  local socket=${1:-$tmp/system_bus_socket} services=${2:-}
  local servicedir=
  [ -n "$services" ] && servicedir="<servicedir>$services</servicedir>"
  cat >"$tmp/system-bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$socket</listen>
  $servicedir
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
CONF
  exec 4>"$tmp/system-bus-address"
  timeout "${limit:-300}" dbus-daemon --config-file="$tmp/system-bus.conf" --nofork --print-address=4 \
    >>"$tmp/system-bus.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$tmp/system-bus-address" ] && break; sleep 0.05; done
  export DBUS_SYSTEM_BUS_ADDRESS=$(head -n1 "$tmp/system-bus-address")
}

# Starts dbusmock with TEMPLATE (and its parameters as JSON) on the private bus and waits until
# NAME is on it.
start_mock() {
  local template=$1 name=$2 parameters=${3:-'{}'}
  timeout "${limit:-300}" /usr/bin/python3 -m dbusmock --system --template "$template" --parameters "$parameters" \
    >"$tmp/mock-$template.log" 2>&1 &
  pids+=($!)
  wait_for_name "$name"
}

# Waits up to 10 s until NAME has an owner on the private bus.
wait_for_name() {
  for _ in $(seq 100); do
    busctl --address="$DBUS_SYSTEM_BUS_ADDRESS" status "$1" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "system_bus: $1 did not appear" >&2
  return 1
}

# Calls a method on the private bus: DEST PATH INTERFACE METHOD SIGNATURE ARGS...
bus_call() { busctl --address="$DBUS_SYSTEM_BUS_ADDRESS" call "$@"; }

# Starts the systemd manager's mock with the NTP unit that the real time service asks about, at
# the path systemd escapes its name to: synchronisation "on" or "off".
start_systemd_mock() {
  local state=(ActiveState s inactive UnitFileState s disabled)
  [ "$1" = on ] && state=(ActiveState s active UnitFileState s enabled)
  start_mock systemd org.freedesktop.systemd1
  bus_call org.freedesktop.systemd1 /org/freedesktop/systemd1 org.freedesktop.DBus.Mock \
    AddObject 'ssa{sv}a(ssss)' /org/freedesktop/systemd1/unit/systemd_2dtimesyncd_2eservice \
    org.freedesktop.systemd1.Unit 4 Id s systemd-timesyncd.service LoadState s loaded \
    "${state[@]}" 0
}
