#!/usr/bin/python3
"""Where a running program's named control is on the screen, read over AT-SPI, so that a script
can click it with real input instead of at guessed pixels.

Usage: atspi_where.py APP_NAME ROLE NAME [SECONDS]. Prints "X Y", the middle of the first
showing object of that role and name (ROLE as AT-SPI names it: "push button", "text",
"password text"), in screen coordinates. Waits until it shows up, at most SECONDS (default 10);
exits 1 then.
"""
import sys
import time

import pyatspi

from atspi_app import find_application, find_descendant


def showing(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def main():
    app_name, role, name = sys.argv[1:4]
    seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 10
    limit = time.monotonic() + seconds
    while time.monotonic() < limit:
        app = find_application(app_name, max(0.1, limit - time.monotonic()))
        found = app and find_descendant(
            app, lambda acc: acc.getRoleName() == role and acc.name == name and showing(acc))
        if found:
            box = found.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if box.width > 0 and box.height > 0:
                print(box.x + box.width // 2, box.y + box.height // 2)
                return 0
        time.sleep(0.1)
    print(f"atspi_where: no showing {role} {name!r} in {app_name!r}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
