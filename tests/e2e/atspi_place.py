#!/usr/bin/python3
"""Finds controls of a running Qt program by their accessible names, for real mouse clicks.

Usage: atspi_place.py APP_NAME NAME... Prints one line per NAME: NAME<TAB>X<TAB>Y, the centre of
the first control of that name (labels aside) in screen pixels. Exits 1 when the application does
not show up within 10 seconds or has no control of one of the names.
"""
import sys

import pyatspi

from atspi_app import find_application, find_descendant


def main():
    app_name, names = sys.argv[1], sys.argv[2:]
    app = find_application(app_name, 10)
    if app is None:
        print(f"atspi_place: no application {app_name!r}", file=sys.stderr)
        return 1
    for name in names:
        control = find_descendant(
            app, lambda acc: acc.name == name and acc.getRoleName() != "label")
        if control is None:
            print(f"atspi_place: no control {name!r} in {app_name!r}", file=sys.stderr)
            return 1
        box = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(f"{name}\t{box.x + box.width // 2}\t{box.y + box.height // 2}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
