#!/usr/bin/python3
"""Writes projectile's ring picture as an XPM image, a C array that its
hand-written twin compiles in: the black pixels that tools/make_ring_icon.py
draws, the rest transparent.

usage: make_ring_xpm.py OUTPUT.xpm
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from make_ring_icon import SIZE, black_pixels  # noqa: E402


def ring_xpm():
    black = black_pixels()
    rows = ["".join("#" if (row, column) in black else " " for column in range(SIZE)) for row in range(SIZE)]
    lines = [f"{SIZE} {SIZE} 2 1", "  c None", "# c #000000"] + rows
    return "/* XPM */\nstatic const char* const ring[] = {\n" + ",\n".join(f'"{line}"' for line in lines) + "};\n"


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "w") as output:
        output.write(ring_xpm())
