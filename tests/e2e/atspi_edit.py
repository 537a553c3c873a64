#!/usr/bin/python3
"""Writes into a running Qt program's editable text over AT-SPI, as a screen reader's client may.

Usage: atspi_edit.py APP_NAME FIELD_NAME TEXT. Replaces the whole text of the object named
FIELD_NAME through its EditableText interface (SetTextContents). Exits 1 when the application
does not show up within 10 seconds or has no such field.
"""
import sys

from atspi_app import find_application


def find_editable(acc, name):
    if acc.name == name:
        try:
            return acc.queryEditableText()
        except NotImplementedError:
            pass
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        found = find_editable(child, name) if child is not None else None
        if found is not None:
            return found
    return None


def main():
    app_name, field, text = sys.argv[1:4]
    app = find_application(app_name, 10)
    editable = find_editable(app, field) if app is not None else None
    if editable is None:
        print(f"atspi_edit: no editable {field!r} in {app_name!r}", file=sys.stderr)
        return 1
    editable.setTextContents(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
