#!/usr/bin/env bash
# Starts a command as scripts/run --try starts the program: in a user namespace, where it sees
# the right to set the clock while the kernel refuses every change, and away from any bus that
# could reach the system's time service (the address leads nowhere), so the clock never moves.
# Usage: try.sh COMMAND [ARGS...]
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent/clockshift-try
exec unshare --user --map-root-user "$@"
