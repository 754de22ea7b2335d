#!/usr/bin/env python3
"""Draws the programs' icon MAINICON: 32 x 32 pixels in the 16 standard colours.

A small window: a navy title bar with a close box, a grey body, a white input
box and a yellow result box joined by an arrow. Writes MAINICON.ico, which the
programs carry, and the same design drawn for each of the desktop's icon sizes
as hicolor/SIZExSIZE/apps/kivocode.png, and as a drawing of any size,
hicolor/scalable/apps/kivocode.svg, for the menu entries.

    python3 tools/make_icon.py [FOLDER]     (FOLDER: icon/ beside this tool)

The files depend on nothing but this script: the same bytes on any machine.
"""

import pathlib
import struct
import sys
import zlib

# The standard 16-colour palette; the letters name the colours in the picture.
PALETTE = {
    " ": "None",      # transparent
    "k": "#000000",   # black
    "n": "#000080",   # navy
    "g": "#808080",   # grey
    "s": "#C0C0C0",   # silver
    "w": "#FFFFFF",   # white
    "y": "#FFFF00",   # yellow
    "r": "#FF0000",   # red
}

SIZE = 32

# The sizes of the freedesktop icon theme "hicolor" that menus and launchers use.
THEME_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
# The sizes below 32, each drawn for its size from a layout of its own; 32 is
# the program icon itself; the larger sizes are drawn from the parts of the
# 32-pixel picture (PARTS), with lines that stay thin.
SMALL_SIZES = (16, 22, 24)

# The parts of the 32-pixel picture: left, top, right, bottom of each, in its
# pixels, corners included (as draw() fills them).
PARTS = {
    "window": (1, 3, 30, 28), "title": (2, 4, 29, 8), "close": (25, 5, 28, 7),
    "close mark": (26, 6, 27, 6), "input": (3, 12, 12, 20), "value": (5, 16, 8, 16),
    "result": (19, 12, 28, 20), "shown": (21, 16, 25, 16), "arrow": (13, 16, 17, 16),
    "button": (9, 22, 22, 25),
}
# The arrow's head: from its tip back to these points, in the same pixels.
ARROW_HEAD = ((15, 14), (15, 18))
# The width of the drawing's outlines and bars, in those pixels.
SVG_LINE = 0.625


def canvas(size):
    """An empty picture of size x size and the function that fills a rectangle
    of it, corners included."""
    rows = [[" "] * size for _ in range(size)]

    def fill(left, top, right, bottom, colour):
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                rows[y][x] = colour
    return rows, fill


def draw():
    rows, fill = canvas(SIZE)
    fill(1, 3, 30, 28, "k")          # outline of the window
    fill(2, 4, 29, 27, "s")          # its grey body
    fill(2, 4, 29, 8, "n")           # title bar
    fill(25, 5, 28, 7, "s")          # close box
    rows[6][26] = rows[6][27] = "k"
    fill(2, 9, 29, 9, "k")           # line under the title bar
    fill(3, 12, 12, 20, "k")         # input box
    fill(4, 13, 11, 19, "w")
    fill(5, 16, 8, 16, "k")          # a typed value
    fill(19, 12, 28, 20, "k")        # result box
    fill(20, 13, 27, 19, "y")
    fill(21, 16, 25, 16, "k")        # the result
    fill(13, 16, 17, 16, "r")        # arrow from input to result
    for dy in (1, 2):
        rows[16 - dy][17 - dy] = rows[16 + dy][17 - dy] = "r"
    fill(9, 22, 22, 25, "k")         # button
    fill(10, 23, 21, 24, "g")
    return ["".join(row) for row in rows]


# The order of the standard 16-colour palette, which an .ico file lists in full.
STANDARD_PALETTE = ["#000000", "#800000", "#008000", "#808000", "#000080", "#800080",
                    "#008080", "#C0C0C0", "#808080", "#FF0000", "#00FF00", "#FFFF00",
                    "#0000FF", "#FF00FF", "#00FFFF", "#FFFFFF"]


def ico(rows):
    """An .ico file holding the picture at 4 bits a pixel in the standard palette:

        ICONDIR            reserved 0, type 1 (icon), 1 image
        ICONDIRENTRY       32 x 32, 16 colours, 1 plane, 4 bits, size, offset 22
        BITMAPINFOHEADER   32 x 64: the height counts the colour rows and the mask
        16 palette entries blue, green, red, 0
        colour rows        bottom row first, two pixels a byte
        mask rows          bottom row first, one bit a pixel, 1 = transparent

    A transparent pixel has colour 0 and its mask bit set. A row of 32 pixels
    fills 16 colour bytes and 4 mask bytes, so no row needs padding."""
    colour_rows = bytearray()
    mask_rows = bytearray()
    for row in reversed(rows):
        indices = [0 if c == " " else STANDARD_PALETTE.index(PALETTE[c]) for c in row]
        colour_rows += bytes(indices[x] << 4 | indices[x + 1] for x in range(0, SIZE, 2))
        bits = sum(1 << (SIZE - 1 - x) for x, c in enumerate(row) if c == " ")
        mask_rows += struct.pack(">I", bits)
    palette = b"".join(bytes.fromhex(c[5:7] + c[3:5] + c[1:3]) + b"\0" for c in STANDARD_PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0,
                       len(colour_rows) + len(mask_rows), 0, 0, 0, 0)
    image = info + palette + bytes(colour_rows) + bytes(mask_rows)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return struct.pack("<HHH", 0, 1, 1) + entry + image


# The small sizes' layouts: left, top, right and bottom of each part.
SMALL_LAYOUTS = {
    16: {"window": (0, 0, 15, 15), "title": (1, 1, 14, 2), "close": (12, 1, 13, 2),
         "input": (2, 5, 6, 9), "value": (4, 7, 4, 7), "arrow": (7, 7, 8, 7),
         "result": (9, 5, 13, 9), "shown": (11, 7, 11, 7), "button": (4, 11, 11, 13)},
    22: {"window": (1, 2, 20, 19), "title": (2, 3, 19, 5), "close": (16, 4, 18, 4),
         "input": (3, 8, 8, 14), "value": (5, 11, 6, 11), "arrow": (9, 11, 11, 11),
         "result": (13, 8, 18, 14), "shown": (15, 11, 16, 11), "button": (7, 16, 14, 18)},
    24: {"window": (1, 2, 22, 21), "title": (2, 3, 21, 6), "close": (17, 4, 20, 5),
         "input": (3, 9, 9, 15), "value": (5, 12, 7, 12), "arrow": (10, 12, 12, 12),
         "result": (14, 9, 20, 15), "shown": (16, 12, 18, 12), "button": (7, 17, 16, 20)},
}


def draw_small(size):
    """The same window drawn for a small menu size, where a reduction of the
    32-pixel picture would lose an outline or a box: every part keeps a closed
    one-pixel outline. At 16 pixels the window fills the whole square."""
    rows, fill = canvas(size)
    layout = SMALL_LAYOUTS[size]

    def outlined(part, inside):
        left, top, right, bottom = layout[part]
        fill(left, top, right, bottom, "k")
        fill(left + 1, top + 1, right - 1, bottom - 1, inside)

    outlined("window", "s")
    fill(*layout["title"], "n")
    fill(*layout["close"], "s")
    title_left, _, title_right, title_bottom = layout["title"]
    fill(title_left, title_bottom + 1, title_right, title_bottom + 1, "k")  # line under it
    outlined("input", "w")
    fill(*layout["value"], "k")
    outlined("result", "y")
    fill(*layout["shown"], "k")
    fill(*layout["arrow"], "r")
    _, row, tip, _ = layout["arrow"]
    rows[row - 1][tip - 1] = rows[row + 1][tip - 1] = "r"
    outlined("button", "g")
    return ["".join(row) for row in rows]


def line_width(size):
    """The width of the outlines and bars at a size: one pixel up to 64, then
    growing slowly (5 pixels at 256), not eight times one pixel."""
    return max(1, round(size / 56))


def draw_large(size):
    """The 32-pixel picture's design drawn at a larger size: each part where
    PARTS puts it, scaled, with outlines and bars line_width(size) wide."""
    rows, fill = canvas(size)
    line = line_width(size)

    def at(edge):
        """An edge between pixels of the 32-pixel picture, at this size: rounded
        alike from both sides, so that what is centred there stays centred."""
        if 2 * edge <= SIZE:
            return (2 * edge * size + SIZE) // (2 * SIZE)
        return size - at(SIZE - edge)

    def edges(part):
        """The part's pixels at this size: left, top, right, bottom, corners included."""
        left, top, right, bottom = PARTS[part]
        return at(left), at(top), at(right + 1) - 1, at(bottom + 1) - 1

    def outlined(part, inside):
        left, top, right, bottom = edges(part)
        fill(left, top, right, bottom, "k")
        fill(left + line, top + line, right - line, bottom - line, inside)

    def bar(part, colour):
        """A one-pixel row of the 32-pixel picture: line pixels high, about its middle."""
        left, top, right, bottom = edges(part)
        middle = (top + bottom + 1) // 2
        fill(left, middle - line // 2, right, middle - line // 2 + line - 1, colour)

    outlined("window", "s")
    left, top, right, bottom = edges("window")
    title_bottom = edges("title")[3]
    fill(left + line, top + line, right - line, title_bottom, "n")
    fill(left + line, title_bottom + 1, right - line, title_bottom + line, "k")  # line under it
    fill(*edges("close"), "s")
    bar("close mark", "k")
    outlined("input", "w")
    bar("value", "k")
    outlined("result", "y")
    bar("shown", "k")
    bar("arrow", "r")
    # The head: the pixels within half a line of the strokes from the tip.
    tip_x = (PARTS["arrow"][2] + 1) * size / SIZE
    tip_y = (PARTS["arrow"][1] + 0.5) * size / SIZE
    for end_x, end_y in ARROW_HEAD:
        end = ((end_x + 0.5) * size / SIZE, (end_y + 0.5) * size / SIZE)
        for y in range(size):
            for x in range(size):
                if distance_to_segment((x + 0.5, y + 0.5), (tip_x - line / 2, tip_y), end) <= line / 2:
                    rows[y][x] = "r"
    outlined("button", "g")
    return ["".join(row) for row in rows]


def distance_to_segment(point, start, end):
    """The distance of a point from the segment from start to end."""
    (px, py), (ax, ay), (bx, by) = point, start, end
    dx, dy = bx - ax, by - ay
    along = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return ((px - ax - along * dx) ** 2 + (py - ay - along * dy) ** 2) ** 0.5


def svg():
    """The design as a drawing of any size, in the 32-pixel picture's units:
    each part where PARTS puts it, its outlines and bars SVG_LINE wide, as thin
    as the largest picture's (line_width(256) pixels of 256)."""
    def rect(left, top, right, bottom, colour):
        return (f'  <rect x="{left:g}" y="{top:g}" width="{right - left:g}" height="{bottom - top:g}" '
                f'fill="{PALETTE[colour]}"/>')

    def area(part):
        """The part as left, top, right, bottom edges, in units."""
        left, top, right, bottom = PARTS[part]
        return left, top, right + 1, bottom + 1

    def outlined(part, inside):
        left, top, right, bottom = area(part)
        return [rect(left, top, right, bottom, "k"),
                rect(left + SVG_LINE, top + SVG_LINE, right - SVG_LINE, bottom - SVG_LINE, inside)]

    def bar(part, colour):
        left, top, right, bottom = area(part)
        middle = (top + bottom) / 2
        return rect(left, middle - SVG_LINE / 2, right, middle + SVG_LINE / 2, colour)

    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">']
    lines += outlined("window", "s")
    left, top, right, _ = area("window")
    title_bottom = area("title")[3]
    lines.append(rect(left + SVG_LINE, top + SVG_LINE, right - SVG_LINE, title_bottom, "n"))
    lines.append(rect(left + SVG_LINE, title_bottom, right - SVG_LINE, title_bottom + SVG_LINE, "k"))
    lines.append(rect(*area("close"), "s"))
    lines.append(bar("close mark", "k"))
    lines += outlined("input", "w")
    lines.append(bar("value", "k"))
    lines += outlined("result", "y")
    lines.append(bar("shown", "k"))
    lines.append(bar("arrow", "r"))
    tip_x, tip_y = PARTS["arrow"][2] + 1 - SVG_LINE / 2, PARTS["arrow"][1] + 0.5
    (x1, y1), (x2, y2) = ((x + 0.5, y + 0.5) for x, y in ARROW_HEAD)
    lines.append(f'  <polyline points="{x1:g},{y1:g} {tip_x:g},{tip_y:g} {x2:g},{y2:g}" '
                 f'fill="none" stroke="{PALETTE["r"]}" stroke-width="{SVG_LINE:g}"/>')
    lines += outlined("button", "g")
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def png(rows, used):
    """A PNG file with a 16-colour palette, 4 bits a pixel. The image data is
    stored uncompressed: zlib's compressed output may differ between versions,
    stored blocks are the same everywhere."""
    size = len(rows)
    index = {c: i for i, c in enumerate(used)}

    def chunk(kind, data):
        body = kind + data
        return (len(data).to_bytes(4, "big") + body
                + zlib.crc32(body).to_bytes(4, "big"))

    raw = bytearray()
    for row in rows:
        raw.append(0)  # filter: none
        for x in range(0, size, 2):
            right = index[row[x + 1]] if x + 1 < size else 0
            raw.append(index[row[x]] << 4 | right)

    # A zlib stream of stored deflate blocks of at most 65535 bytes each.
    stream = bytearray(b"\x78\x01")
    for start in range(0, len(raw), 65535):
        block = raw[start:start + 65535]
        last = start + 65535 >= len(raw)
        stream.append(1 if last else 0)
        stream += len(block).to_bytes(2, "little")
        stream += (len(block) ^ 0xFFFF).to_bytes(2, "little")
        stream += block
    stream += zlib.adler32(bytes(raw)).to_bytes(4, "big")

    colours = [PALETTE[c] for c in used]
    palette = b"".join(bytes.fromhex(c[1:]) if c != "None" else b"\0\0\0"
                       for c in colours)
    alpha = bytes(0 if c == "None" else 255 for c in colours)
    header = (size.to_bytes(4, "big") * 2
              + bytes([4, 3, 0, 0, 0]))  # 4 bits, palette, no interlace
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"PLTE", palette) + chunk(b"tRNS", alpha)
            + chunk(b"IDAT", bytes(stream)) + chunk(b"IEND", b""))


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1
                          else pathlib.Path(__file__).parent.parent / "icon")
    rows = draw()
    used = sorted({c for row in rows for c in row})
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "MAINICON.ico").write_bytes(ico(rows))
    for size in THEME_SIZES:
        path = folder / "hicolor" / f"{size}x{size}" / "apps" / "kivocode.png"
        path.parent.mkdir(parents=True, exist_ok=True)
        if size in SMALL_SIZES:
            picture = draw_small(size)
        elif size == SIZE:
            picture = rows
        else:
            picture = draw_large(size)
        path.write_bytes(png(picture, used))
    path = folder / "hicolor" / "scalable" / "apps" / "kivocode.svg"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(svg(), encoding="utf-8")


if __name__ == "__main__":
    main()
