#!/usr/bin/env python3
"""Draws the ring picture of the projectile program and stores it in its form.

The picture is a 32 x 32 icon in the 16 standard colours that uses only black
and transparent pixels: a ring 24 pixels across with the numeral 1 in it. A form
description stores a picture as its class name, a byte with the name's length
first, followed by the picture's file, here an .ico file:

    05 'TIcon'                  the picture's class
    ICONDIR                     reserved 0, type 1 (icon), 1 image
    ICONDIRENTRY                32 x 32, 16 colours, 4 bits a pixel, size, offset 22
    BITMAPINFOHEADER            32 x 64: the height counts the colour rows and the mask
    16 palette entries          blue, green, red, 0
    colour rows, bottom-up      4 bits a pixel, each row padded to 4 bytes
    mask rows, bottom-up        1 bit a pixel, 1 = transparent, padded to 4 bytes

Each of the twelve TImage controls of projectile/Form1.form, Image1 to Image12,
holds a copy as "Picture.Data = {@Form1.Ring.hex}": the build puts the bytes of
Form1.Ring.hex, which this script writes in hexadecimal, 32 bytes a line, in
where the form names the file. The form is read by the build's form_tool, never
by this script:

    python3 tools/make_ring_icon.py
        writes projectile/Form1.Ring.hex
    python3 tools/make_ring_icon.py --tool build/tools/form_tool --check FORM
        exits 1 unless FORM, the form as the build puts it together
        (build/projectile/Form1.form), holds the picture in all twelve images
Run it from the repository's top folder.
"""

import argparse
import struct
import subprocess
import sys

SIZE = 32

# The black pixels, by row: (first row, last row, [(first column, last column)]).
BLACK = [
    (4, 4, [(12, 19)]),
    (5, 5, [(10, 21)]),
    (6, 6, [(8, 11), (20, 23)]),
    (7, 7, [(7, 9), (22, 24)]),
    (8, 9, [(6, 7), (15, 16), (24, 25)]),
    (10, 11, [(5, 6), (13, 16), (25, 26)]),
    (12, 19, [(4, 5), (15, 16), (26, 27)]),
    (20, 21, [(5, 6), (15, 16), (25, 26)]),
    (22, 23, [(6, 7), (13, 18), (24, 25)]),
    (24, 24, [(7, 9), (22, 24)]),
    (25, 25, [(8, 11), (20, 23)]),
    (26, 26, [(10, 21)]),
    (27, 27, [(12, 19)]),
]

# The standard 16-colour palette as (red, green, blue); the ring uses entry 0.
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]

BLOCK_FILE = "projectile/Form1.Ring.hex"
IMAGES = [f"Image{number}" for number in range(1, 13)]


def black_pixels():
    pixels = set()
    for first_row, last_row, runs in BLACK:
        for row in range(first_row, last_row + 1):
            for first, last in runs:
                pixels.update((row, column) for column in range(first, last + 1))
    return pixels


def icon_file():
    black = black_pixels()
    assert len(black) == 176
    # Every pixel has the colour index 0 (black); the mask alone makes the
    # transparent ones. 32 pixels at 4 bits fill 16 bytes and 32 mask bits fill
    # 4 bytes, so no row needs padding.
    colour_rows = bytes(SIZE * SIZE // 2)
    mask_rows = b""
    for row in reversed(range(SIZE)):
        bits = 0
        for column in range(SIZE):
            if (row, column) not in black:
                bits |= 1 << (SIZE - 1 - column)
        mask_rows += struct.pack(">I", bits)
    palette = b"".join(struct.pack("<4B", blue, green, red, 0) for red, green, blue in PALETTE)

    info = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0,
                       len(colour_rows) + len(mask_rows), 0, 0, 0, 0)
    image = info + palette + colour_rows + mask_rows
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def picture_data():
    name = b"TIcon"
    return bytes([len(name)]) + name + icon_file()


def hex_lines():
    """The picture as form_tool writes binary data: 64 digits a line."""
    digits = picture_data().hex().upper()
    return "".join(digits[i:i + 64] + "\n" for i in range(0, len(digits), 64))


def form_tool(tool, *args):
    """Runs the form tool; its own message tells what went wrong."""
    run = subprocess.run([tool, *args], capture_output=True, text=True, encoding="utf-8")
    if run.returncode != 0:
        raise RuntimeError(run.stderr.strip())
    return run.stdout


def check(tool, form):
    expected = hex_lines()
    wrong = [image for image in IMAGES
             if form_tool(tool, "block", form, f"{image}.Picture.Data") != expected]
    if wrong:
        print(f"{form}: pictures other than the ring: {', '.join(wrong)}", file=sys.stderr)
        return 1
    return 0


def write(path):
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write(hex_lines())
    return 0


def main():
    parser = argparse.ArgumentParser(description="Draws the ring picture into the projectile form.")
    parser.add_argument("--tool", help="the built form_tool, for --check")
    parser.add_argument("--check", metavar="FORM", help="only check that FORM holds the ring twelve times")
    args = parser.parse_args()
    if args.check and not args.tool:
        parser.error("--check needs --tool")
    try:
        if args.check:
            return check(args.tool, args.check)
        return write(BLOCK_FILE)
    except RuntimeError as error:
        print(error, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
