#!/usr/bin/python3
"""Presses a button of a running Qt program over AT-SPI, as a screen reader's user may.

Usage: atspi_press.py APP_NAME BUTTON_NAME. Does the button's first action without waiting for
its end (a click that opens a modal box answers only once the box closes). Exits 1 when the
application does not show up within 10 seconds or has no such button.
"""
import sys

import pyatspi

from atspi_app import find_application, find_descendant


def main():
    app_name, name = sys.argv[1:3]
    app = find_application(app_name, 10)
    button = None
    if app is not None:
        button = find_descendant(
            app, lambda acc: acc.getRoleName() == "push button" and acc.name == name)
    if button is None:
        print(f"atspi_press: no button {name!r} in {app_name!r}", file=sys.stderr)
        return 1
    pyatspi.setTimeout(1000, 1000)
    try:
        button.queryAction().doAction(0)
    except Exception:  # the reply is late while the click's box is open; the click happened
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
