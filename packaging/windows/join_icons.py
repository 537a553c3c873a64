#!/usr/bin/env python3
"""Joins the 16-colour 32x32 window icon and PNG pictures of every size into the program's icon file.

usage: join_icons.py OUT.ico SMALL.ico PNG...
  SMALL.ico  a one-image .ico (the 32x32, 16-colour window icon); it stays the first entry, so
             the window and the program show the same image at 32x32
  PNG        every other image, stored as PNG entries (read by Windows Vista and later, and by Wine)
"""
import struct
import sys


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        sys.exit("join_icons: not a PNG file")
    width, height = struct.unpack(">II", data[16:24])
    if width != height or width > 256:
        sys.exit(f"join_icons: {width}x{height} is no icon size")
    return width


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    small = open(sys.argv[2], "rb").read()
    reserved, kind, count = struct.unpack("<HHH", small[:6])
    if reserved != 0 or kind != 1 or count != 1:
        sys.exit("join_icons: the small icon must hold exactly one image")
    entry = list(struct.unpack("<BBBBHHII", small[6:22]))
    images = [(entry[:6], small[entry[7]:entry[7] + entry[6]])]
    for path in sys.argv[3:]:
        data = open(path, "rb").read()
        size = png_size(data) % 256  # 0 stands for 256
        images.append(([size, size, 0, 0, 1, 32], data))

    offset = 6 + 16 * len(images)
    header = struct.pack("<HHH", 0, 1, len(images))
    directory, body = b"", b""
    for fields, data in images:
        directory += struct.pack("<BBBBHHII", *fields, len(data), offset + len(body))
        body += data
    open(sys.argv[1], "wb").write(header + directory + body)


if __name__ == "__main__":
    main()
