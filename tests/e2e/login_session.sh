# Sourced by the end-to-end scripts: a logind session for sd-login's readers (polkitd, the
# desktops' polkit agents, which register only for a session of their own) where no logind runs.
# Its records go on a tmpfs at /run/systemd, so call it only inside a private mount namespace.
# Its processes are those of a real cgroup-v2 folder .../user-UID.slice/session-ID.scope, under
# a slice of this run's own; the kernel's cgroups know no namespaces, so end_login_session
# removes the folders again (call it from the EXIT trap), and the next run removes what a killed
# one left.
# shellcheck shell=bash

# start_login_session UID USER: the session "cs<pid>" on seat0, active, of an X11 display; this
# shell and everything it starts from now on belong to it. Sets login_session.
start_login_session() {
  local uid=$1 user=$2 root
  root=$(findmnt -t cgroup2 -n -o TARGET | head -n1)
  [ -n "$root" ] || { echo "login_session: no cgroup2 mount" >&2; return 1; }
  login_cgroup_root=$root$(sed -n 's/^0:://p' /proc/self/cgroup)
  login_cgroup_root=${login_cgroup_root%/}
  local old owner
  for old in "$login_cgroup_root"/clockshift-e2e-*.slice; do
    [ -d "$old" ] || continue
    owner=${old##*-}
    kill -0 "${owner%.slice}" 2>/dev/null && continue
    remove_cgroup_tree "$old"
  done
  login_session=cs$$
  login_slice=$login_cgroup_root/clockshift-e2e-$$.slice
  local scope=$login_slice/user-$uid.slice/session-$login_session.scope
  mkdir -p "$scope"
  echo $$ >"$scope/cgroup.procs"

  mount -t tmpfs -o mode=755 clockshift-e2e-login /run/systemd
  mkdir -p /run/systemd/sessions /run/systemd/users /run/systemd/seats
  local now_us
  now_us=$(($(date +%s%N) / 1000))
  cat >"/run/systemd/sessions/$login_session" <<SESSION
# This is private data. Do not parse.
UID=$uid
USER=$user
ACTIVE=1
IS_DISPLAY=1
STATE=active
REMOTE=0
TYPE=x11
ORIGINAL_TYPE=x11
CLASS=user
SCOPE=session-$login_session.scope
SEAT=seat0
DISPLAY=$DISPLAY
LEADER=$$
REALTIME=$now_us
SESSION
  cat >"/run/systemd/users/$uid" <<USER
# This is private data. Do not parse.
NAME=$user
STATE=active
SLICE=user-$uid.slice
DISPLAY=$login_session
REALTIME=$now_us
SESSIONS=$login_session
SEATS=seat0
ACTIVE_SESSIONS=$login_session
ONLINE_SESSIONS=$login_session
ACTIVE_SEATS=seat0
ONLINE_SEATS=seat0
USER
  cat >/run/systemd/seats/seat0 <<SEAT
# This is private data. Do not parse.
IS_SEAT0=1
CAN_MULTI_SESSION=1
CAN_TTY=1
CAN_GRAPHICAL=1
ACTIVE=$login_session
ACTIVE_UID=$uid
SESSIONS=$login_session
UIDS=$uid
SEAT
}

# Removes a cgroup folder and those below it, deepest first, once their processes are gone.
remove_cgroup_tree() {
  local dir
  find "$1" -depth -type d 2>/dev/null | while read -r dir; do
    for _ in $(seq 50); do rmdir "$dir" 2>/dev/null && break; sleep 0.1; done
  done
}

# Ends what is still in the session's cgroup, moves this shell back out and removes the folders.
end_login_session() {
  [ -n "${login_slice:-}" ] && [ -d "$login_slice" ] || return 0
  echo $$ >"$login_cgroup_root/cgroup.procs" 2>/dev/null || true
  local p
  for p in $(cat "$login_slice"/*/*/cgroup.procs 2>/dev/null); do
    kill -CONT "$p" 2>/dev/null || true
    kill -KILL "$p" 2>/dev/null || true
  done
  remove_cgroup_tree "$login_slice"
  [ ! -d "$login_slice" ] || echo "login_session: could not remove $login_slice" >&2
}
