"""Checks the directory tree of a compound file's root storage with Debian's
olefile, apart from the code that wrote it: every stream named on the command
line is there and reads, and the root's children form a red-black tree in the
order of the format: shorter names first, then by each UTF-16 code unit
upper-cased alone (Python's uppercase where it is a single character).

    python3 check_entry_order.py FILE NAME...
"""
import sys

import olefile


def upper_unit(unit):
    upper = chr(unit).upper()
    return ord(upper) if len(upper) == 1 and ord(upper) <= 0xFFFF else unit


def order_key(name):
    units = name.encode("utf-16-le")
    codes = [int.from_bytes(units[i:i + 2], "little") for i in range(0, len(units), 2)]
    return len(codes), [upper_unit(code) for code in codes]


def black_height(ole, sid, low, high, parent_red, problems):
    """Walks the subtree at sid; returns its black height."""
    if sid == olefile.NOSTREAM:
        return 1
    entry = ole.direntries[sid]
    key = order_key(entry.name)
    if low is not None and not low < key:
        problems.append(f"{entry.name!r} is not after its left neighbours")
    if high is not None and not key < high:
        problems.append(f"{entry.name!r} is not before its right neighbours")
    red = entry.color == 0  # the format's values: 0 red, 1 black
    if red and parent_red:
        problems.append(f"{entry.name!r} is red under a red entry")
    left = black_height(ole, entry.sid_left, low, key, red, problems)
    right = black_height(ole, entry.sid_right, key, high, red, problems)
    if left != right:
        problems.append(f"{entry.name!r} has {left} black entries on its left and {right} on its right")
    return left + (0 if red else 1)


def main(path, names):
    ole = olefile.OleFileIO(path)
    for name in names:
        ole.openstream(name).read()
    problems = []
    black_height(ole, ole.root.sid_child, None, None, False, problems)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
