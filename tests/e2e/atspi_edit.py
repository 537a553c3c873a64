#!/usr/bin/python3
"""Writes into a running Qt program's editable text over AT-SPI, as a screen reader's client may.

Usage: atspi_edit.py APP_NAME FIELD_NAME TEXT. Replaces the whole text of the object named
FIELD_NAME through its EditableText interface (SetTextContents). Exits 1 when the application
does not show up within 10 seconds or has no such field.
"""
import sys

from atspi_app import find_application, find_descendant


def editable(acc):
    try:
        return acc.queryEditableText()
    except NotImplementedError:
        return None


def main():
    app_name, field, text = sys.argv[1:4]
    app = find_application(app_name, 10)
    found = None
    if app is not None:
        found = find_descendant(app, lambda acc: acc.name == field and editable(acc) is not None)
    if found is None:
        print(f"atspi_edit: no editable {field!r} in {app_name!r}", file=sys.stderr)
        return 1
    editable(found).setTextContents(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
