#!/usr/bin/python3
"""Reads the texts of a running Qt program's widgets over AT-SPI.

Usage: atspi_read.py APP_NAME [SECONDS]. Prints one line per accessible object:
ROLE<TAB>NAME<TAB>TEXT (TEXT from the text interface, if any). Waits until the application
shows up on the accessibility bus, at most SECONDS (default 10).
"""
import sys

from atspi_app import find_application


def text_of(acc):
    try:
        t = acc.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return ""
    except Exception:
        return ""


def walk(acc, out):
    out.append((acc.getRoleName(), acc.name or "", text_of(acc)))
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            walk(child, out)


def main():
    name = sys.argv[1]
    app = find_application(name, float(sys.argv[2] if len(sys.argv) > 2 else 10))
    if app is None:
        print(f"atspi_read: no application {name!r} on the accessibility bus", file=sys.stderr)
        return 1
    out = []
    walk(app, out)
    for role, acc_name, text in out:
        print(f"{role}\t{acc_name}\t{text}".replace("\n", " "))
    return 0


if __name__ == "__main__":
    sys.exit(main())
