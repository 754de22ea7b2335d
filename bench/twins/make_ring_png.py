#!/usr/bin/python3
"""Writes projectile's ring picture as a PNG file, for its hand-written twin: the
black pixels that tools/make_ring_icon.py draws, the rest transparent.

usage: make_ring_png.py OUTPUT.png
"""

import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from make_ring_icon import SIZE, black_pixels  # noqa: E402


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def ring_png():
    black = black_pixels()
    # Each row: filter type 0, then red, green, blue, alpha of each pixel.
    rows = b"".join(
        b"\0" + b"".join(b"\0\0\0\xff" if (row, column) in black else b"\0\0\0\0" for column in range(SIZE))
        for row in range(SIZE))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8 bits, RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as output:
        output.write(ring_png())
