#!/usr/bin/env python3
"""Writes a text file as Windows' own tools read it best: UTF-8 with a byte order mark (Notepad
of Windows 10 before version 1903 takes UTF-8 without it for the ANSI code page) and CRLF line
ends. The inputs are joined in order, a blank line between two.

usage: windows_text.py OUT.txt IN...
"""
import sys


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    parts = []
    for path in sys.argv[2:]:
        text = open(path, encoding="utf-8").read()
        parts.append(text.replace("\r\n", "\n").rstrip("\n") + "\n")
    joined = "\n".join(parts)
    with open(sys.argv[1], "w", encoding="utf-8-sig", newline="\r\n") as out:
        out.write(joined)


if __name__ == "__main__":
    main()
