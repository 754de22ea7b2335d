"""Takes the screenshots that a software centre shows of the programs: each
program's window in its frame, as a person sees it after one use of it, on the
end-to-end tests' private desktop (an X server with a window manager).

    tests/e2e/run tools/make_screenshots.py BUILD-FOLDER FOLDER [STORED]

writes FOLDER/PROGRAM.png for each program, from the programs built in
BUILD-FOLDER (cmake/screenshots/ holds those of the packages); with STORED,
a folder of such pictures, it fails when one of them differs in size from the
picture just taken, the window the program now shows. The same build on the same system gives the same bytes: the
pictures keep no time and show no caret (each use ends with the focus on a
button) and no pointer.
"""

import os
import re
import struct
import subprocess
import sys

from desktop import Desktop, Failure, check, run, wait_until


def find(form, name, not_role="label"):
    """The control named name that is not a not_role; a label names the box
    beside it, so the two share a name."""
    found = [c for c in form.refreshed().controls() if c.name == name and c.role != not_role]
    check(len(found) == 1, f"one control named {name!r}, found {[c.role for c in found]}")
    return found[0]


def enter(desktop, form, box, text):
    desktop.click(find(form, box))
    desktop.type(text)


def tempconv(desktop, form):
    enter(desktop, form, "Δώστε τη θερμοκρασία σε βαθμούς Celsius : ", "36,6")
    desktop.click(find(form, "Μετατροπή"))
    result = find(form, "Θερμοκρασία σε βαθμούς Fahrenheit : ")
    wait_until(lambda: result.text() == "97,88", "97,88 in the yellow box")


def numsys(desktop, form):
    box = "Δώστε τον αριθμό :"
    enter(desktop, form, box, "$FF")
    desktop.click(find(form, "Δεκαδικό"))
    wait_until(lambda: find(form, box).text() == "255", "255 after a click on Δεκαδικό")


def projectile(desktop, form):
    enter(desktop, form, "Ταχύτητα", "10")
    enter(desktop, form, "Γωνία", "45")
    desktop.click(find(form, "Εκτέλεση"))
    wait_until(lambda: find(form, "Βεληνεκές").text() == "10,1936799184506", "the range")


def musicplay(desktop, form):
    # A piece picked with the keyboard; Tab then takes the focus to "Play".
    pieces = "Μουσικά κομμάτια"
    combo = next(c for c in form.controls() if c.role == "combo box" and c.name == pieces)
    desktop.click(combo.left + combo.width - 8, combo.top + combo.height // 2)
    piece = "Το φαράγγι Κάνυον"
    item = wait_until(lambda: next((c for c in form.refreshed().controls()
                                    if c.name == piece and c.width > 0
                                    and c.top >= combo.top + combo.height), None),
                      "the list of pieces open")
    desktop.click(item)
    desktop.key("Tab")


USES = {
    "tempconv": ("Μετατροπή θερμοκρασίας από βαθμούς Celsius σε Fahrenheit", tempconv),
    "numsys": ("Αριθμητικά Συστήματα", numsys),
    "projectile": ("Παράδειγμα βολής", projectile),
    "musicplay": ("Επιλογή μουσικού κομματιού", musicplay),
}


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
    with Desktop() as desktop:
        desktop.start_window_manager()
        for name, (caption, use) in USES.items():
            program = desktop.start(os.path.join(build, name, name))
            form = desktop.framed_and_active(program, caption)
            use(desktop, form)
            run("xdotool", "mousemove", "--sync", "0", "0")
            picture = settled_picture(framed_window(program))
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
