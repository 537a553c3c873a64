#!/usr/bin/env bash
# End to end against the real polkitd and the real systemd-timedated on a private system bus,
# the program running as a throwaway user and pressing 設定 on Xvfb. Everything that is not this
# run's own lives only in a private mount namespace: the user's passwd, group and shadow
# entries, the polkit rules that decide, and the bus socket at the system's path (polkit's
# set-uid helper takes no bus address from the environment), over a tmpfs that hides any real
# one. Always inside the drop of CAP_SYS_TIME: the service's own clock_settime then fails with
# EPERM, which is the "success" of these runs.
#   yes             polkit allows: one CheckAuthorization, then one SetTime; the box shows the
#                   service's failure after authorisation (EPERM)
#   password-late   auth_admin_keep, the password typed after 30 s: still one SetTime, after it
#   password-too-late  auth_admin_keep, the password typed after the program stopped waiting
#                   (3 min): the box says so, the check is cancelled at polkit, no SetTime ever
#   cancelled       auth_admin_keep, the agent's dialog dismissed: no SetTime, the box says so
#   wrong           auth_admin_keep, a wrong password: no SetTime, the box says so
#   no-agent        auth_admin_keep and no agent: no SetTime, the box says nobody could ask
#   auth-admin      auth_admin (not kept): no prompt of the program's own, the service asks
#   refused         polkit says no: the warning at start names the refusal, the program ends
#   polkit-stopped  polkitd stopped (SIGSTOP): the warning after at most 5 s, naming the silence
#   polkit-stops    polkitd stopped once the window is open: the click's box after 5 s says
#                   polkit gave no answer in time
#   service-absent  no time service: the warning
#   unstartable     the service listed but its Exec is /bin/false: the warning
#   unstartable-cap the same with CAP_SYS_TIME (a user namespace): the window opens and the
#                   kernel takes the change (and refuses it: EPERM)
#   ntp             polkit allows, synchronisation on: the service refuses, the box says why
# With a desktop's agent (AGENT gnome or kde, see desktop_agent.sh) in a login session of the
# run's own, its dialog answered with real keys and clicks; auth_admin_keep unless said:
#   password        the right password: one SetTime, after it
#   cancel          the dialog's Cancel button; escape: the Escape key; close: the window
#   escape          manager's close. GTK agents report a dismissal, the box says cancelled; KDE's
#   close           report a failure, the box names both
#   wrong3          three wrong passwords: the box names both causes, no SetTime
#   killed          the agent killed while its dialog is open: no SetTime, the box says why
#   twice           the password, then a second click: polkit kept the authorisation, no dialog
#   auth-admin-late auth_admin; typing goes on as the box comes after the service's 25 s: the
#                   box stays open, and the password finished in the dialog changes nothing
# Usage: polkit_e2e.sh PROGRAM ARTIFACT_DIR MODE [AGENT]
set -euo pipefail
prog=$(realpath "$1")
art=$(realpath -m "$2")
mode=$3
agent_kind=${4:-text}
name=$mode
[ "$agent_kind" = text ] || name=$agent_kind-$mode
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
source "$here/system_bus.sh"

require_drop_and_display polkit_e2e
# Every process of the run ends by this many seconds.
limit=170
[ "$mode" = password-too-late ] && limit=250
# A desktop's case ends well within its test's time limit, failing by itself if need be: a test
# that is killed leaves its cgroup behind (until the next run).
box_wait=200
[ "$agent_kind" = text ] || { limit=120 box_wait=60; }
if [ -z "${CLOCKSHIFT_POLKIT_NS:-}" ]; then
  CLOCKSHIFT_POLKIT_NS=1 exec unshare --mount --propagation private bash "$0" "$@"
fi

mkdir -p "$art"
tmp=$(mktemp -d)
chmod 755 "$tmp"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -CONT "$p" 2>/dev/null || true; kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ "$agent_kind" = text ] || end_login_session
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

fail() {
  echo "polkit_e2e ($name): $*" >&2
  import -window root "$art/polkit-e2e-$name-failure.png" 2>/dev/null || true
  cp "$tmp/monitor.log" "$art/polkit-e2e-$name-failure-bus.log" 2>/dev/null || true
  for log in out agent wm drive polkitd system-bus; do
    [ -s "$tmp/$log.log" ] && sed "s/^/  $log: /" "$tmp/$log.log" >&2
  done
  exit 1
}

# The throwaway user, with a password made for this run.
user=clockshift-e2e
uid=64242
password=$(head -c 18 /dev/urandom | base64 | tr -d "+/=")
cp /etc/passwd /etc/group /etc/shadow "$tmp/"
echo "$user:x:$uid:$uid:clockshift e2e:/nonexistent:/usr/sbin/nologin" >>"$tmp/passwd"
echo "$user:x:$uid:" >>"$tmp/group"
echo "$user:$(openssl passwd -6 -stdin <<<"$password"):20000:0:99999:7:::" >>"$tmp/shadow"
for f in passwd group shadow; do mount --bind "$tmp/$f" "/etc/$f"; done

# The rule that decides, and the user as the administrator whom auth_admin asks for.
case "$mode" in
yes | ntp) result=YES ;;
refused) result=NO ;;
auth-admin*) result=AUTH_ADMIN ;;
*) result=AUTH_ADMIN_KEEP ;;
esac
mkdir -m 700 "$tmp/rules"
cat >"$tmp/rules/10-clockshift-e2e.rules" <<RULES
polkit.addAdminRule(function(action, subject) { return ["unix-user:$user"]; });
polkit.addRule(function(action, subject) {
  if (action.id == "org.freedesktop.timedate1.set-time") return polkit.Result.$result;
});
RULES
chown -R polkitd "$tmp/rules"
mount --bind "$tmp/rules" /etc/polkit-1/rules.d

mount -t tmpfs -o mode=755 clockshift-e2e-run /run/dbus
# The time service is started on demand, as the system's bus starts it: it ends itself after
# 30 s without a request, which a slow password outlasts. Where systemd is not process 1, Debian
# lists it with an Exec of /bin/false.
services=$tmp/services
mkdir "$services"
exec_line="/usr/bin/timeout $limit /usr/bin/strace -A -f -qq -ttt -e trace=clock_settime,clock_adjtime,settimeofday -o $tmp/timedated.strace /lib/systemd/systemd-timedated"
[[ $mode == unstartable* ]] && exec_line=/bin/false
[ "$mode" = service-absent ] ||
  printf '[D-BUS Service]\nName=org.freedesktop.timedate1\nExec=%s\nUser=root\n' "$exec_line" \
    >"$services/org.freedesktop.timedate1.service"
start_private_system_bus /run/dbus/system_bus_socket "$services"
wait_for_name() {
  for _ in $(seq 100); do
    busctl --address="$DBUS_SYSTEM_BUS_ADDRESS" status "$1" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "$1 did not appear"
}

timeout "$limit" /usr/lib/polkit-1/polkitd --no-debug >"$tmp/polkitd.log" 2>&1 &
pids+=($!)
wait_for_name org.freedesktop.PolicyKit1
# The daemon itself, not the timeout around it; stopped, it keeps its name and answers nothing.
# The clean-up continues it, so that it can end.
polkitd_pid=$(pgrep -P "$!" | head -n1)
pids+=("$polkitd_pid")
[ "$mode" = polkit-stopped ] && kill -STOP "$polkitd_pid"

# The systemd manager the service asks about its NTP unit.
ntp=off
[ "$mode" = ntp ] && ntp=on
start_systemd_mock "$ntp"
timeout "$limit" busctl --address="$DBUS_SYSTEM_BUS_ADDRESS" monitor >"$tmp/monitor.log" 2>&1 &
pids+=($!)
sleep 0.3

# A desktop's agent needs a login session: the processes started from now on are in it.
if [ "$agent_kind" != text ]; then
  source "$here/login_session.sh"
  source "$here/desktop_agent.sh"
  start_login_session "$uid" "$user" || fail "no login session"
fi

# The program, its session bus and the reader of its texts run as the user; with the
# capability, as root of a user namespace.
runtime=$tmp/runtime
install -d -m 700 -o "$uid" -g "$uid" "$runtime"
as_user=(setpriv --reuid="$uid" --regid="$uid" --clear-groups env HOME=/ XDG_RUNTIME_DIR="$runtime"
  XDG_CACHE_HOME="$runtime" LC_ALL=C.UTF-8 TZ=Asia/Tokyo)
if [ "$mode" = unstartable-cap ]; then
  chown 0:0 "$runtime"
  as_user=(env HOME=/ XDG_RUNTIME_DIR="$runtime" LC_ALL=C.UTF-8 TZ=Asia/Tokyo)
fi
timeout "$limit" "${as_user[@]}" dbus-daemon --session --nofork --print-address=3 \
  3>"$tmp/session-address" &
pids+=($!)
for _ in $(seq 100); do [ -s "$tmp/session-address" ] && break; sleep 0.05; done
session_address=$(head -n1 "$tmp/session-address")
as_user+=(DBUS_SESSION_BUS_ADDRESS="$session_address" QT_QPA_PLATFORM=xcb
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
a11y_address=$(timeout 30 "${as_user[@]}" busctl --user call org.a11y.Bus /org/a11y/bus org.a11y.Bus GetAddress |
  cut -d'"' -f2)
runner=("${as_user[@]}" "$prog")
if [ "$agent_kind" != text ]; then
  start_desktop_agent "$agent_kind" || fail "no agent"
fi
[ "$mode" = unstartable-cap ] && runner=(unshare --user --map-root-user "${as_user[@]}" "$prog")

now_ms() { date +%s%3N; }
started=$(now_ms)
timeout "$limit" "${runner[@]}" >"$tmp/out.log" 2>&1 &
prog_pid=$!
pids+=("$prog_pid")

# The first visible window named $1, within $2 seconds (15). Looked for again and again: a search
# fails outright when a window it looks at goes away meanwhile, as an agent's dialog does.
find_window() {
  local end=$((SECONDS + ${2:-15})) found
  while [ "$SECONDS" -le "$end" ]; do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}
# The program's texts (its window, and a message box when one is open), read over the user's
# own accessibility bus (named outright: another user's address may be left on the display).
program_texts() {
  timeout 60 "${as_user[@]}" AT_SPI_BUS_ADDRESS="$a11y_address" /usr/bin/python3 \
    "$here/atspi_read.py" org.clockshift.Clockshift 30
}
set_time_calls() { grep -c 'Member=SetTime' "$tmp/monitor.log" || true; }
# Clicks the program's control ROLE NAME where AT-SPI says it is.
click_program() {
  local at
  at=$(timeout 30 "${as_user[@]}" AT_SPI_BUS_ADDRESS="$a11y_address" /usr/bin/python3 \
    "$here/atspi_where.py" org.clockshift.Clockshift "$1" "$2" 20) || fail "no $1 $2"
  # shellcheck disable=SC2086
  xdotool mousemove $at click 1
}

# The agent answers for the program's process, as a desktop's agent does for its session.
agent=()
case "$agent_kind:$mode" in
text:password-late) agent=(password 30) ;;
text:password-too-late) agent=(password 185) ;;
text:cancelled) agent=(cancel) ;;
text:wrong) agent=(wrong 0.5) ;;
text:auth-admin) agent=(password 0.5) ;;
esac
# The process polkit sees is the program itself, inside or outside timeout.
real_pid=$prog_pid
for _ in $(seq 50); do
  child=$(pgrep -P "$prog_pid" | head -n1 || true)
  [ -n "$child" ] && { real_pid=$child; break; }
  sleep 0.05
done
if [ "${#agent[@]}" -gt 0 ]; then
  AGENT_PASSWORD=$password timeout "$limit" /usr/bin/python3 "$here/polkit_agent.py" "${agent[0]}" \
    "$real_pid" "${agent[@]:1}" >"$tmp/agent.log" 2>&1 &
  pids+=($!)
  sleep 1
fi

case "$mode" in
refused | polkit-stopped | service-absent | unstartable)
  box=$(find_window '警告' 40) || fail "no warning box"
  shown=$(($(now_ms) - started))
  sleep 0.3
  program_texts >"$tmp/texts" || fail "no text from the box"
  import -window root "$art/polkit-e2e-$name.png"
  grep -q '管理者として実行してください。' "$tmp/texts" || fail "warning text: $(cat "$tmp/texts")"
  # The second line names what the check found in the way.
  case "$mode" in
  refused) cause='polkit が、このユーザーに時刻の変更を許可していません。管理者に org.freedesktop.timedate1.set-time の許可を求めてください。' ;;
  polkit-stopped) cause='polkit から 5 秒以内に答えがありませんでした。polkitd が動いているか確かめてから、もう一度起動してください。' ;;
  *) cause='システムの時刻サービス (systemd-timedated) がなく、起動もできません。' ;;
  esac
  grep -qF "$cause" "$tmp/texts" || fail "warning cause: $(cat "$tmp/texts")"
  close_warning_and_wait "$box" "$prog_pid" || fail "the program did not end after the warning"
  status=0
  wait "$prog_pid" || status=$?
  [ "$status" = 1 ] || fail "exit status $status after the warning"
  [ "$(set_time_calls)" = 0 ] || fail "SetTime was sent"
  echo "polkit_e2e ($mode): the warning $shown ms after the start; the program ended with status 1"
  exit 0
  ;;
esac

# The start asks the time service, which its bus starts on demand, traced: in a full run on 15
# cores the window once took more than 15 s to show.
win=$(find_window 'システム時刻設定' 30) || fail "no window"
shown=$(($(now_ms) - started))
# Types 1 s and -250 ms, until the fields show them: a window found early may not take the
# first keys yet.
for attempt in 1 2 3; do
  xdotool windowfocus --sync "$win"
  sleep 0.5
  click_program text 秒
  xdotool type --delay 40 '1'
  xdotool key --delay 40 Down
  xdotool type --delay 40 -- '-250'
  xdotool key --delay 40 Down
  program_texts >"$tmp/fields"
  grep -qP '^text\t秒\t01$' "$tmp/fields" && grep -qP '^text\tミリ秒\t-250$' "$tmp/fields" && break
  [ "$attempt" = 3 ] && fail "the fields did not take the offset: $(cat "$tmp/fields")"
done
[ "$mode" = polkit-stops ] && kill -STOP "$polkitd_pid"
clicked=$(now_ms)
click_program "push button" 設定
[ "$agent_kind" = text ] || { drive_dialog "$mode" >"$tmp/drive.log" 2>&1 & }
driver=$!
box=$(find_window '^clockshift$' "$box_wait") || fail "no error box"
boxed=$(($(now_ms) - clicked))
sleep 0.3
program_texts >"$tmp/texts" || fail "no text from the box"
import -window root "$art/polkit-e2e-$name.png"
# Closes the box with Return once the keyboard was quiet: the program and its window stay.
close_box() {
  xdotool windowfocus --sync "$box" 2>/dev/null || fail "the box was gone before it was closed"
  sleep 0.5
  xdotool key Return
  sleep 0.3
  kill -0 "$prog_pid" 2>/dev/null || fail "the program ended after the error"
  ! xdotool search --onlyvisible --name '^clockshift$' >/dev/null || fail "Return did not close the box"
}
has_text() { grep -qF "$1" "$tmp/texts" || fail "expected \"$1\" in the box: $(cat "$tmp/texts")"; }
has_text '時刻を変更できませんでした。'
checks=$(grep -c 'Member=CheckAuthorization' "$tmp/monitor.log" || true)
tried_clock() {
  grep -q 'clock_settime(CLOCK_REALTIME, .*= -1 EPERM' "$tmp/timedated.strace" ||
    fail "the service did not try the clock: $(cat "$tmp/timedated.strace" 2>&1)"
}
case "$agent_kind:$mode" in
text:yes | text:password-late)
  has_text '変更は許可されましたが、時刻サービスが時刻を変更できませんでした。'
  has_text 'Operation not permitted'
  [ "$(set_time_calls)" = 1 ] || fail "SetTime sent $(set_time_calls) times"
  tried_clock
  if [ "$mode" = password-late ]; then
    grep -q 'agent: answered' "$tmp/agent.log" || fail "the agent did not answer"
    [ "$boxed" -ge 30000 ] || fail "the box came before the password ($boxed ms)"
  fi
  ;;
text:password-too-late)
  has_text 'polkit から時間内に答えがありませんでした'
  [ "$boxed" -ge 180000 ] || fail "the box came before the wait ran out ($boxed ms)"
  grep -q 'Member=CancelCheckAuthorization' "$tmp/monitor.log" || fail "the check was not cancelled"
  # The password typed now must change nothing.
  for _ in $(seq 200); do grep -q 'agent: answered' "$tmp/agent.log" && break; sleep 0.1; done
  grep -q 'agent: answered' "$tmp/agent.log" || fail "the agent did not answer"
  sleep 3
  [ "$(set_time_calls)" = 0 ] || fail "SetTime was sent after the box"
  ;;
text:polkit-stops)
  has_text 'polkit から時間内に答えがありませんでした'
  [ "$boxed" -ge 5000 ] || fail "the box came before the wait ran out ($boxed ms)"
  [ "$(set_time_calls)" = 0 ] || fail "SetTime was sent"
  ;;
text:cancelled)
  has_text '認証が取り消されました。'
  [ "$(set_time_calls)" = 0 ] || fail "SetTime was sent"
  ;;
text:wrong)
  has_text '認証に失敗しました'
  [ "$(set_time_calls)" = 0 ] || fail "SetTime was sent"
  ;;
text:no-agent)
  has_text '認証エージェントが動いていません'
  [ "$(set_time_calls)" = 0 ] || fail "SetTime was sent"
  ;;
text:auth-admin)
  has_text '時刻サービスが変更を断りました。'
  has_text 'Operation not permitted'
  [ "$(set_time_calls)" = 1 ] || fail "SetTime sent $(set_time_calls) times"
  tried_clock
  ;;
text:ntp)
  has_text '時刻の自動同期が有効なため、時刻サービスが変更を断りました。'
  has_text 'timedatectl set-ntp false'
  ;;
text:unstartable-cap)
  has_text '(EPERM)'
  [ "$(set_time_calls)" = 0 ] || fail "SetTime was sent"
  ;;
gnome:password | kde:password)
  has_text '変更は許可されましたが、時刻サービスが時刻を変更できませんでした。'
  [ "$(set_time_calls)" = 1 ] || fail "SetTime sent $(set_time_calls) times"
  tried_clock
  ;;
gnome:cancel | gnome:escape | gnome:close)
  has_text '認証が取り消されました。'
  [ "$(set_time_calls)" = 0 ] || fail "SetTime was sent"
  ;;
kde:cancel | kde:escape | kde:close)
  # The agent reports a dismissal as a failure: polkit's answer cannot tell them apart.
  has_text '認証が取り消されたか、認証に失敗しました'
  [ "$(set_time_calls)" = 0 ] || fail "SetTime was sent"
  ;;
gnome:wrong3 | kde:wrong3)
  has_text '認証が取り消されたか、認証に失敗しました'
  grep -q 'attempt 3' "$tmp/drive.log" || fail "the dialog did not ask three times: $(cat "$tmp/drive.log")"
  [ "$(set_time_calls)" = 0 ] || fail "SetTime was sent"
  ;;
gnome:killed | kde:killed)
  has_text '認証エージェントが途中で終わりました'
  [ "$(set_time_calls)" = 0 ] || fail "SetTime was sent"
  ;;
gnome:twice | kde:twice)
  has_text '変更は許可されましたが、時刻サービスが時刻を変更できませんでした。'
  close_box
  clicked=$(now_ms)
  click_program "push button" 設定
  box=$(find_window '^clockshift$' 20) || fail "no second box"
  boxed=$(($(now_ms) - clicked))
  sleep 0.3
  program_texts >"$tmp/texts" || fail "no text from the second box"
  has_text '変更は許可されましたが、時刻サービスが時刻を変更できませんでした。'
  [ "$(set_time_calls)" = 2 ] || fail "SetTime sent $(set_time_calls) times"
  [ "$(grep -c 'Member=BeginAuthentication' "$tmp/monitor.log")" = 1 ] || fail "the dialog came again"
  ;;
gnome:auth-admin-late | kde:auth-admin-late)
  has_text '時刻サービスはパスワードの入力を 25 秒まで待ちますが'
  [ "$boxed" -ge 24000 ] && [ "$boxed" -lt 29000 ] || fail "the box came after $boxed ms"
  wait "$driver" || fail "the dialog was not there: $(cat "$tmp/drive.log")"
  # The typing went on into the box, which had taken the keyboard: its Return did not close it.
  grep -q "^focus at Return: $box$" "$tmp/drive.log" || fail "the box had no keyboard: $(cat "$tmp/drive.log")"
  sleep 0.3
  xdotool search --onlyvisible --name '^clockshift$' >/dev/null || fail "a Return while typing closed the box"
  # The password finished in the dialog, which is still open, changes nothing.
  agent_dialog_ready 5 || fail "the dialog did not stay"
  answer_agent "$password"
  # The password was right: polkit's helper reports it.
  for _ in $(seq 100); do grep -q 'Member=AuthenticationAgentResponse' "$tmp/monitor.log" && break; sleep 0.1; done
  grep -q 'Member=AuthenticationAgentResponse' "$tmp/monitor.log" || fail "the late password was not taken"
  sleep 1
  ! grep -q clock_settime "$tmp/timedated.strace" || fail "the service tried the clock"
  [ "$(set_time_calls)" = 1 ] || fail "SetTime sent $(set_time_calls) times"
  ;;
*) fail "unknown mode" ;;
esac
close_box
kill "$prog_pid"
[ "$agent_kind" = text ] ||
  dialogs=", BeginAuthentication $(grep -c 'Member=BeginAuthentication' "$tmp/monitor.log")"
echo "polkit_e2e ($name): window after $shown ms, box $boxed ms after the click;" \
  "CheckAuthorization $checks, SetTime $(set_time_calls)${dialogs:-}"
