#!/usr/bin/env python3
"""Writes the manual pages' Greek for devices without Greek letters: a groff
request .char for each Greek letter, plain or accented, that gives it in Latin
letters when the page is set for a device other than utf8 (man under a locale
that is not UTF-8 sets it for ascii or latin1). preconv, which man runs first,
writes each accented letter as the letter and its accents (ή as
\\[u03B7_0301]), so each is given under that name. The pages read
"Metatropi thermokrasias" there, and groff warns of no missing character.

    python3 tools/make_greek_transliteration.py [FILE]   (FILE: cmake/greek-transliteration.man)

The file depends on nothing but this script and Python's Unicode tables for the
Greek letters, which do not change.
"""

import pathlib
import sys
import unicodedata

# The Latin letters of each Greek letter, by its Unicode name.
LATIN = {
    "ALPHA": "a", "BETA": "v", "GAMMA": "g", "DELTA": "d", "EPSILON": "e",
    "ZETA": "z", "ETA": "i", "THETA": "th", "IOTA": "i", "KAPPA": "k",
    "LAMDA": "l", "MU": "m", "NU": "n", "XI": "x", "OMICRON": "o", "PI": "p",
    "RHO": "r", "SIGMA": "s", "FINAL SIGMA": "s", "TAU": "t", "UPSILON": "y",
    "PHI": "f", "CHI": "ch", "PSI": "ps", "OMEGA": "o",
}


def letters():
    """(groff name, Latin letters) of each Greek letter of the monotonic
    alphabet, plain or with its tonos or dialytika."""
    for code in range(0x0386, 0x03CF):
        character = chr(code)
        name = unicodedata.name(character, "")
        for case in ("GREEK CAPITAL LETTER ", "GREEK SMALL LETTER "):
            if not name.startswith(case):
                continue
            base = name[len(case):].split(" WITH ")[0]
            if base not in LATIN:
                continue
            latin = LATIN[base]
            if case.startswith("GREEK CAPITAL"):
                latin = latin.capitalize()
            parts = unicodedata.normalize("NFD", character)
            yield "u" + "_".join(f"{ord(p):04X}" for p in parts), latin


def main():
    path = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                        pathlib.Path(__file__).parent.parent / "cmake" / "greek-transliteration.man")
    lines = [
        '.\\" The Greek letters in Latin letters on a device without them (ascii,',
        '.\\" latin1), written by tools/make_greek_transliteration.py.',
        ".if !'\\*[.T]'utf8' \\{\\",
    ]
    lines += [f".  char \\[{name}] {latin}" for name, latin in letters()]
    lines.append(".\\}")
    path.write_text("\n".join(lines) + "\n", encoding="ascii")


if __name__ == "__main__":
    main()
