#!/usr/bin/env python3
"""What the package checks read from a Windows program: its PE header and its resources.

usage: pe_resources.py ZIP MEMBER QUERY
  QUERY  subsystem      the subsystem version the header admits, as "major.minor"
         manifest       the manifest the loader applies (RT_MANIFEST 1), as text
         icons          the images of the icon MAINICON, one "WIDTHxHEIGHT BITS" a line
         version KEY    a string of the version resource (Japanese, Unicode block)
"""
import struct
import sys
import zipfile

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24


class Image:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            sys.exit("pe_resources: no MZ header")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            sys.exit("pe_resources: no PE header")
        sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
        self.optional = pe + 24
        if struct.unpack_from("<H", data, self.optional)[0] != 0x20B:
            sys.exit("pe_resources: not a 64-bit program")
        self.sections = []
        table = self.optional + optional_size
        for i in range(sections):
            size, address, raw_size, raw = struct.unpack_from("<IIII", data, table + 40 * i + 8)
            self.sections.append((address, max(size, raw_size), raw))
        # Data directory 2: the resources.
        self.resources, _ = struct.unpack_from("<II", data, self.optional + 112 + 8 * 2)

    def subsystem_version(self):
        return struct.unpack_from("<HH", self.data, self.optional + 48)

    def at(self, rva):
        for address, size, raw in self.sections:
            if address <= rva < address + size:
                return raw + rva - address
        sys.exit(f"pe_resources: address {rva:#x} is in no section")

    def _entries(self, directory):
        base = self.at(self.resources)
        named, numbered = struct.unpack_from("<HH", self.data, base + directory + 12)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", self.data, base + directory + 16 + 8 * i)
            if name & 0x80000000:
                offset = base + (name & 0x7FFFFFFF)
                length = struct.unpack_from("<H", self.data, offset)[0]
                name = self.data[offset + 2:offset + 2 + 2 * length].decode("utf-16-le")
            yield name, target

    def resource(self, kind, wanted):
        """The data of the first language of resource (kind, wanted), or None."""
        for name, target in self._entries(0):
            if name != kind:
                continue
            for entry, below in self._entries(target & 0x7FFFFFFF):
                if entry != wanted:
                    continue
                for _, leaf in self._entries(below & 0x7FFFFFFF):
                    rva, size = struct.unpack_from("<II", self.data, self.at(self.resources) + leaf)
                    return self.data[self.at(rva):self.at(rva) + size]
        return None


def version_string(block, key):
    # The strings of a version resource are UTF-16LE pairs "Key\0...Value\0".
    text = block.decode("utf-16-le", errors="replace")
    marker = key + "\0"
    start = text.find(marker)
    if start < 0:
        return None
    rest = text[start + len(marker):].lstrip("\0")
    return rest.split("\0", 1)[0]


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    image = Image(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))
    query = sys.argv[3]
    if query == "subsystem":
        print("%d.%d" % image.subsystem_version())
    elif query == "manifest":
        print(image.resource(RT_MANIFEST, 1).decode("utf-8"))
    elif query == "icons":
        group = image.resource(RT_GROUP_ICON, "MAINICON")
        count = struct.unpack_from("<H", group, 4)[0]
        for i in range(count):
            width, height, _, _, _, bits, _, ident = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
            data = image.resource(RT_ICON, ident)
            if data is None:
                sys.exit(f"pe_resources: icon image {ident} is missing")
            print(f"{width or 256}x{height or 256} {bits}")
    elif query == "version":
        print(version_string(image.resource(RT_VERSION, 1), sys.argv[4]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
