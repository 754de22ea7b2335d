"""Takes the screenshots that a software centre shows of the programs: each
program's window in its frame (on a little of the desktop where the window is
smaller than a software centre's least picture), as a person sees it after one use of it, on the
end-to-end tests' private desktop (an X server with a window manager), at
twice their size.

    tests/e2e/run tools/make_screenshots.py BUILD-FOLDER FOLDER [STORED]

writes FOLDER/PROGRAM.png for each program, from the programs built in
BUILD-FOLDER (cmake/screenshots/ holds those of the packages); with STORED,
a folder of such pictures, it fails when one of them differs in size from the
picture just taken, the window the program now shows. The same build on the same system gives the same bytes: the
pictures keep no time and show no caret (each use ends with the focus on a
button) and no pointer.
"""

import importlib.util
import os
import re
import struct
import subprocess
import sys

from desktop import Desktop, Failure, check, run, wait_until


# The windows are shown at twice their size, as on a screen of high density: a
# software centre asks for pictures of at least 624 x 351 pixels.
SCALE = 2

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def listed_programs():
    """The programs of the list at the top of the tree, in its order."""
    with open(os.path.join(SOURCE, "programs")) as f:
        return [line.split()[0] for line in f if line.strip() and not line.startswith("#")]


def use_of(name):
    """The caption of the program's window and the use of it that the picture
    shows: CAPTION and screenshot(desktop, form) of its end-to-end case,
    PROGRAM/tests/end_to_end.py."""
    path = os.path.join(SOURCE, name, "tests", "end_to_end.py")
    check(os.path.exists(path), f"{name}: no end-to-end case {path}")
    found = importlib.util.spec_from_file_location(f"{name}_end_to_end", path)
    case = importlib.util.module_from_spec(found)
    found.loader.exec_module(case)
    check(hasattr(case, "CAPTION") and hasattr(case, "screenshot"),
          f"{name}: {path} has no CAPTION or no screenshot(desktop, form)")
    return case.CAPTION, case.screenshot


def framed_window(program):
    """The rectangle of the program's window with its frame: left, top, width,
    height on the screen. (xdotool's geometry of a framed window counts the
    frame's offset twice; xwininfo's absolute corner is right.)"""
    (window,) = program.x_windows()
    info = run("xwininfo", "-id", window)
    def field(label):
        return int(re.search(label + r":\s+(-?\d+)", info).group(1))
    extents = run("xprop", "-id", window, "_NET_FRAME_EXTENTS").split("=")[1]
    left, right, top, bottom = (int(e) for e in extents.split(","))
    return (field("Absolute upper-left X") - left, field("Absolute upper-left Y") - top,
            field("Width") + left + right, field("Height") + top + bottom)


# The least picture a software centre takes; a smaller window is shown with as
# much of the desktop around it as makes the picture that size.
LEAST_SIZE = (624, 351)


def with_margin(rectangle):
    """The rectangle grown about its centre to at least LEAST_SIZE."""
    left, top, width, height = rectangle
    wider = max(0, LEAST_SIZE[0] - width)
    higher = max(0, LEAST_SIZE[1] - height)
    return left - wider // 2, top - higher // 2, width + wider, height + higher


def settled_picture(rectangle):
    """The rectangle of the screen as a PNG, once two pictures a moment apart
    agree (the window has finished painting)."""
    left, top, width, height = rectangle
    def picture():
        screen = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                                check=True, capture_output=True).stdout
        return subprocess.run(["convert", "ppm:-", "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                               "-strip", "-define", "png:exclude-chunks=date,time", "png:-"],
                              input=screen, check=True, capture_output=True).stdout
    previous = [picture()]
    def settled():
        current = picture()
        same = current == previous[0]
        previous[0] = current
        return current if same else None
    return wait_until(settled, "the window to finish painting")


def png_size(picture):
    """The width and height of a PNG picture: the big-endian numbers at bytes
    16 and 20, in its header chunk."""
    return struct.unpack(">II", picture[16:24])


def main():
    build, folder = sys.argv[1], sys.argv[2]
    stored = sys.argv[3] if len(sys.argv) > 3 else None
    os.makedirs(folder, exist_ok=True)
    with Desktop(scale=SCALE) as desktop:
        desktop.start_window_manager()
        for name in listed_programs():
            caption, use = use_of(name)
            program = desktop.start(os.path.join(build, name, name))
            form = desktop.framed_and_active(program, caption)
            use(desktop, form)
            run("xdotool", "mousemove", "--sync", "0", "0")
            picture = settled_picture(with_margin(framed_window(program)))
            with open(os.path.join(folder, f"{name}.png"), "wb") as png:
                png.write(picture)
            if stored:
                kept_file = os.path.join(stored, f"{name}.png")
                check(os.path.exists(kept_file), f"no picture {kept_file}")
                with open(kept_file, "rb") as png:
                    kept = png_size(png.read())
                check(kept == png_size(picture), f"{name}: the stored picture is {kept}, the window {png_size(picture)}")
            desktop.key("alt+F4")
            check(program.exit_code() == 0, f"{name} ended")
            print(f"{folder}/{name}.png")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
