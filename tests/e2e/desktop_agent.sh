# Sourced by polkit_e2e.sh: a desktop's own polkit agent (GTK: policykit-1-gnome; Qt: KDE's) in
# a login session of the run's own, with a window manager, driven as its user would: keys and
# clicks through xdotool, its controls found by name over AT-SPI. Needs as_user, a11y_address,
# limit, tmp, pids and here set, and the session started (login_session.sh).
# shellcheck shell=bash

# start_desktop_agent KIND: the window manager and the agent; waits until polkitd has the agent
# registered for the session. Sets agent_app (its name on the accessibility bus), the labels of
# its buttons and agent_pid.
start_desktop_agent() {
  local program
  case "$1" in
  gnome)
    program=/usr/lib/policykit-1-gnome/polkit-gnome-authentication-agent-1
    agent_app=polkit-gnome-authentication-agent-1
    agent_ok=Authenticate agent_cancel=Cancel
    ;;
  kde)
    program=$(dpkg -L polkit-kde-agent-1 | grep '/polkit-kde-authentication-agent-1$' | head -n1)
    agent_app=polkit-kde-authentication-agent-1
    agent_ok=OK agent_cancel=Cancel
    ;;
  *) echo "desktop_agent: unknown agent $1" >&2; return 1 ;;
  esac
  # A server that its last client just left resets, and refuses connections meanwhile: the
  # window manager may need another try.
  local attempt wm
  for attempt in 1 2 3; do
    timeout "$limit" "${as_user[@]}" openbox --sm-disable >>"$tmp/wm.log" 2>&1 &
    wm=$!
    for _ in $(seq 100); do
      [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]] && break 2
      kill -0 "$wm" 2>/dev/null || break
      sleep 0.05
    done
    kill "$wm" 2>/dev/null || true
    [ "$attempt" = 3 ] && { echo "desktop_agent: no window manager" >&2; return 1; }
  done
  pids+=("$wm")
  # Qt 5 finds the accessibility bus on the display's root window (or not at all: asking the
  # session bus fails here). Set while the window manager holds the display.
  xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "$a11y_address"
  timeout "$limit" "${as_user[@]}" AT_SPI_BUS_ADDRESS="$a11y_address" "$program" \
    >"$tmp/agent.log" 2>&1 &
  pids+=($!)
  local wrapper=$!
  # Registered once polkitd answered its call (the call's cookie is the answer's ReplyCookie).
  local cookie=
  for _ in $(seq 150); do
    cookie=$(grep -B1 'Member=RegisterAuthenticationAgent' "$tmp/monitor.log" |
      sed -n 's/.*Type=method_call.* Cookie=\([0-9]*\).*/\1/p' | head -n1)
    [ -n "$cookie" ] && grep -q "Type=method_return.* ReplyCookie=$cookie " "$tmp/monitor.log" && break
    sleep 0.1
  done
  grep -q "Type=method_return.* ReplyCookie=$cookie " "$tmp/monitor.log" || {
    echo "desktop_agent: $1 did not register" >&2
    return 1
  }
  agent_pid=$(pgrep -P "$wrapper" | head -n1)
}

# Where the agent's control ROLE NAME is on the screen, once its dialog shows it: "X Y".
agent_control() {
  timeout 60 "${as_user[@]}" AT_SPI_BUS_ADDRESS="$a11y_address" /usr/bin/python3 \
    "$here/atspi_where.py" "$agent_app" "$1" "$2" "${3:-30}"
}

# Waits until the dialog asks for the password, then brings it to the front, where a box may
# have covered it, and gives its field the keyboard with a click.
agent_dialog_ready() {
  local at dialog
  at=$(agent_control "password text" "" "${1:-30}") || return 1
  dialog=$(xdotool search --onlyvisible --pid "$agent_pid" 2>/dev/null | tail -n1)
  [ -n "$dialog" ] || return 1
  # Keys typed before the window manager made it active would go elsewhere.
  for _ in $(seq 50); do
    xdotool windowactivate --sync "$dialog" 2>/dev/null || true
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$dialog" ] && break
    sleep 0.1
  done
  # shellcheck disable=SC2086
  xdotool mousemove $at click 1
  sleep 0.2
}

# The dialog's buttons, clicked where AT-SPI says they are.
click_agent_button() {
  local at
  at=$(agent_control "push button" "$1" 10) || return 1
  # shellcheck disable=SC2086
  xdotool mousemove $at click 1
}

# Types TEXT in place of what the field holds, and Return.
answer_agent() {
  xdotool key ctrl+a
  xdotool type --delay 30 -- "$1"
  xdotool key Return
}

# What the user does with the dialog in MODE (see polkit_e2e.sh) after the click at clicked (ms);
# the password is in password. Runs beside the wait for the box and logs what it did.
drive_dialog() {
  local at
  case "$1" in
  password | twice)
    agent_dialog_ready || return 1
    answer_agent "$password"
    ;;
  cancel)
    agent_dialog_ready || return 1
    click_agent_button "$agent_cancel"
    ;;
  escape)
    agent_dialog_ready || return 1
    xdotool key Escape
    ;;
  close)
    # The window manager's close (openbox binds it to Alt+F4): WM_DELETE_WINDOW to the dialog.
    agent_dialog_ready || return 1
    xdotool key alt+F4
    ;;
  wrong3)
    # Each wrong password takes PAM's delay before the dialog asks again.
    local attempt
    for attempt in 1 2 3; do
      agent_dialog_ready 20 || return 1
      answer_agent not-the-password
      echo "attempt $attempt"
      sleep 3
    done
    ;;
  killed)
    agent_dialog_ready || return 1
    kill "$agent_pid"
    echo "agent killed"
    ;;
  auth-admin-late)
    # Typing slowly, one key every 150 ms, while the service's wait runs out at 25 s, and on for
    # a second once the box is there.
    agent_dialog_ready || return 1
    while [ $(($(date +%s%3N) - clicked)) -lt 23000 ]; do sleep 0.1; done
    local until=$(($(date +%s%3N) + 20000))
    while [ "$(date +%s%3N)" -lt "$until" ]; do
      xdotool key x
      sleep 0.15
      [ "$until" -gt $(($(date +%s%3N) + 1000)) ] &&
        xdotool search --onlyvisible --name '^clockshift$' >/dev/null 2>&1 &&
        until=$(($(date +%s%3N) + 1000))
    done
    echo "focus at Return: $(xdotool getwindowfocus)"
    xdotool key Return
    echo "typed"
    ;;
  esac
}
