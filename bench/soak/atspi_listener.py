#!/usr/bin/python3
"""A screen reader's share of an accessibility client: listens on the AT-SPI bus to the events a
screen reader follows, and walks each new window's tree as one would to read it aloud.

Usage: atspi_listener.py SECONDS. Runs until SECONDS have passed or it is ended with SIGTERM,
then prints how many events it received.
"""
import signal
import sys

import pyatspi
from gi.repository import GLib

EVENTS = [
    "window:activate",
    "window:create",
    "object:state-changed:focused",
    "object:state-changed:showing",
    "object:children-changed",
    "object:text-changed",
    "object:property-change:accessible-name",
    "focus:",
]

received = 0


def walk(acc, depth=0):
    if acc is None or depth > 20:
        return
    _ = (acc.name, acc.getRoleName())
    for i in range(acc.childCount):
        walk(acc.getChildAtIndex(i), depth + 1)


def on_event(event):
    global received
    received += 1
    if event.type.startswith("window:activate"):
        try:
            walk(event.source)
        except Exception:
            pass


def stop(*_):
    pyatspi.Registry.stop()
    return False


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 600
    for name in EVENTS:
        pyatspi.Registry.registerEventListener(on_event, name)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, stop)
    GLib.timeout_add(int(seconds * 1000), stop)
    pyatspi.Registry.start()
    print(f"atspi_listener: {received} events")
    return 0


if __name__ == "__main__":
    sys.exit(main())
