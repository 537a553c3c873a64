#!/usr/bin/env python3
"""Packs a 32x32 picture of at most 15 colours plus a transparency mask into the 16-colour
window icon: a 4-bit .ico (766 bytes, as the Windows program expects) and the same image as an
indexed PNG for the Qt window.

usage: pack_icon.py RGB MASK ICO PNG
  RGB   raw 8-bit RGB, 32x32, already reduced to 15 colours
  MASK  raw 8-bit grey, 32x32: 0 transparent, anything else opaque
"""
import struct
import sys
import zlib

SIZE = 32
# Transparent pixels take this index; Windows draws an icon as (screen AND mask) XOR colour, so
# their colour must be black.
TRANSPARENT = 15


def read_pixels(rgb_path, mask_path):
    rgb = open(rgb_path, "rb").read()
    mask = open(mask_path, "rb").read()
    if len(rgb) != SIZE * SIZE * 3 or len(mask) != SIZE * SIZE:
        sys.exit("pack_icon: expected a 32x32 picture")
    palette, indices = [], []
    for i in range(SIZE * SIZE):
        if mask[i] == 0:
            indices.append(TRANSPARENT)
            continue
        colour = rgb[3 * i:3 * i + 3]
        if colour not in palette:
            palette.append(colour)
        indices.append(palette.index(colour))
    if len(palette) > TRANSPARENT:
        sys.exit(f"pack_icon: {len(palette)} colours, at most {TRANSPARENT} fit")
    palette += [b"\0\0\0"] * (16 - len(palette))
    return palette, indices


def ico(palette, indices):
    rows = [indices[y * SIZE:(y + 1) * SIZE] for y in range(SIZE)]
    xor = b"".join(
        bytes((row[x] << 4) | row[x + 1] for x in range(0, SIZE, 2)) for row in reversed(rows))
    and_mask = b""
    for row in reversed(rows):
        bits = 0
        for x, index in enumerate(row):
            if index == TRANSPARENT:
                bits |= 1 << (SIZE - 1 - x)
        and_mask += struct.pack(">I", bits)
    colours = b"".join(bytes((c[2], c[1], c[0], 0)) for c in palette)  # RGBQUAD is BGR
    image = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0, len(xor) + len(and_mask),
                        0, 0, 16, 0) + colours + xor + and_mask
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return header + entry + image


def png(palette, indices):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    raw = b""
    for y in range(SIZE):
        row = indices[y * SIZE:(y + 1) * SIZE]
        raw += b"\0" + bytes((row[x] << 4) | row[x + 1] for x in range(0, SIZE, 2))
    alpha = bytes(0 if i == TRANSPARENT else 255 for i in range(16))
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 4, 3, 0, 0, 0)) +
            chunk(b"PLTE", b"".join(palette)) + chunk(b"tRNS", alpha) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    palette, indices = read_pixels(sys.argv[1], sys.argv[2])
    open(sys.argv[3], "wb").write(ico(palette, indices))
    open(sys.argv[4], "wb").write(png(palette, indices))


if __name__ == "__main__":
    main()
