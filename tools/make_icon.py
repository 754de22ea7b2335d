#!/usr/bin/env python3
"""Draws the programs' icon MAINICON: 32 x 32 pixels in the 16 standard colours.

A small window: a navy title bar with a close box, a grey body, a white input
box and a yellow result box joined by an arrow. Writes icon/MAINICON.xpm.
Run it from the repository's top folder: python3 tools/make_icon.py
"""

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


def draw():
    rows = [[" "] * SIZE for _ in range(SIZE)]

    def fill(left, top, right, bottom, colour):
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                rows[y][x] = colour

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


def main():
    rows = draw()
    used = sorted({c for row in rows for c in row})
    lines = ["/* XPM */", "static const char *MAINICON[] = {",
             f'"{SIZE} {SIZE} {len(used)} 1",']
    lines += [f'"{c} c {PALETTE[c]}",' for c in used]
    lines += [f'"{row}",' for row in rows[:-1]] + [f'"{rows[-1]}"', "};"]
    with open("icon/MAINICON.xpm", "w", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
