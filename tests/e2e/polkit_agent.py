#!/usr/bin/python3
"""A polkit authentication agent for one process, as a desktop's would be, in one of two ways.

Usage: polkit_agent.py MODE PID [SECONDS]
  password  polkit's text agent (pkttyagent --process PID) on a terminal of its own, answering
            its prompt with the password in the environment variable AGENT_PASSWORD after SECONDS
  wrong     the same, answering with a password that is not the user's
  cancel    an agent of its own that answers every request as a desktop's dialog does when the
            user dismisses it: org.freedesktop.PolicyKit1.Error.Cancelled
Prints what the agent shows and one line "agent: answered" when it has answered.
"""
import os
import pty
import select
import sys
import time


def text_agent(pid, answer, delay):
    child, fd = pty.fork()
    if child == 0:
        os.execvp("pkttyagent", ["pkttyagent", "--process", pid])
    shown = b""
    end = time.time() + 240
    while time.time() < end:
        ready, _, _ = select.select([fd], [], [], 0.2)
        if not ready:
            continue
        try:
            data = os.read(fd, 4096)
        except OSError:
            break
        if not data:
            break
        shown += data
        sys.stdout.write(data.decode(errors="replace"))
        sys.stdout.flush()
        if answer is not None and shown.rstrip().endswith(b"Password:"):
            time.sleep(delay)
            try:
                os.write(fd, answer.encode() + b"\n")
            except OSError:
                pass  # the agent has gone meanwhile: the answer reaches nobody, as typed late
            print("\nagent: answered", flush=True)
            answer = None
    return 0


def cancelling_agent(pid):
    import dbus
    import dbus.mainloop.glib
    import dbus.service
    from gi.repository import GLib

    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SystemBus()

    class Agent(dbus.service.Object):
        @dbus.service.method("org.freedesktop.PolicyKit1.AuthenticationAgent",
                             in_signature="sssa{ss}sa(sa{sv})", out_signature="")
        def BeginAuthentication(self, action, message, icon, details, cookie, identities):
            print("agent: answered", flush=True)
            raise dbus.exceptions.DBusException(
                "dismissed", name="org.freedesktop.PolicyKit1.Error.Cancelled")

        @dbus.service.method("org.freedesktop.PolicyKit1.AuthenticationAgent",
                             in_signature="s", out_signature="")
        def CancelAuthentication(self, cookie):
            pass

    path = "/org/clockshift/test/Agent"
    Agent(bus, path)
    with open(f"/proc/{pid}/stat") as stat:
        start_time = int(stat.read().rsplit(")", 1)[1].split()[19])
    subject = ("unix-process", {"pid": dbus.UInt32(int(pid), variant_level=1),
                                "start-time": dbus.UInt64(start_time, variant_level=1)})
    authority = bus.get_object("org.freedesktop.PolicyKit1", "/org/freedesktop/PolicyKit1/Authority")
    authority.RegisterAuthenticationAgent(subject, "C.UTF-8", path,
                                          dbus_interface="org.freedesktop.PolicyKit1.Authority")
    print("agent: registered", flush=True)
    loop = GLib.MainLoop()
    GLib.timeout_add_seconds(240, loop.quit)
    loop.run()
    return 0


def main():
    mode, pid = sys.argv[1], sys.argv[2]
    delay = float(sys.argv[3]) if len(sys.argv) > 3 else 0.5
    if mode == "cancel":
        return cancelling_agent(pid)
    answer = os.environ["AGENT_PASSWORD"] if mode == "password" else "not-the-password"
    return text_agent(pid, answer, delay)


if __name__ == "__main__":
    sys.exit(main())
