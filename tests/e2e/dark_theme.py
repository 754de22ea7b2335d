"""The built programs under a dark desktop theme (GNOME's Adwaita in its dark
form, through the toolkit's GTK platform theme), each after the use its
screenshot for the packages shows, measured on the screen:

- every text, in a label, an edit box, a button, an option or the list box,
  contrasts at least 4.5:1 with what it is drawn on;
- every picture and coloured strip of the form (its TImage and TPanel
  controls: projectile's rings and ground line) at least 3:1 with the form
  around it;
- the theme did reach the window: its buttons are dark.

Contrast is the ratio of the accessibility guidelines. A text's is measured
between the colour that most of its box shows (its background) and the colour
there that contrasts most with it (the strokes of the letters), inside the
box's frame; a picture's between the colour around its control and the one
in it that contrasts most with that.

    tests/e2e/run tests/e2e/dark_theme.py PROGRAM [PROGRAM ...]

Each PROGRAM is a built program with its form description Form1.form beside
it and its end-to-end case in the source tree's PROGRAM/tests/end_to_end.py,
whose CAPTION and screenshot(desktop, form) are used. Without Debian's
qt6-gtk-platformtheme the case is skipped, with exit code 77 and the reason.
"""

import collections
import glob
import importlib.util
import os
import re
import sys

from desktop import Desktop, Failure, check

SKIPPED = 77
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DARK = {"GTK_THEME": "Adwaita:dark", "XDG_CURRENT_DESKTOP": "GNOME"}
TEXT_CONTRAST, PICTURE_CONTRAST = 4.5, 3.0


def relative_luminance(colour):
    def linear(channel):
        channel /= 255
        return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4
    red, green, blue = (linear(c) for c in colour)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast(a, b):
    lighter, darker = sorted((relative_luminance(a), relative_luminance(b)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def colours_of(shot, left, top, width, height):
    return collections.Counter(shot.colour(x, y) for y in range(top, top + height)
                               for x in range(left, left + width))


def text_contrast(shot, left, top, width, height):
    """The background of the rectangle, the colour most of it shows, and the
    contrast with it of the colour there that contrasts most."""
    colours = colours_of(shot, left, top, width, height)
    ground = colours.most_common(1)[0][0]
    return ground, max(contrast(ground, colour) for colour in colours)


def around(shot, left, top, width, height, margin=2):
    """The colour that most of the band of margin pixels around the rectangle shows."""
    band = colours_of(shot, left - margin, top - margin, width + 2 * margin, height + 2 * margin)
    band.subtract(colours_of(shot, left, top, width, height))
    return band.most_common(1)[0][0]


# Where the text of each kind of control lies within its box: the part inside
# its frame (and, for an option, right of its round mark; for the list box,
# left of its arrow button), as left, top, right and bottom insets.
TEXT_INSETS = {"label": (0, 0, 0, 0), "text": (3, 3, 3, 3), "push button": (5, 5, 5, 5),
               "radio button": (18, 1, 0, 1), "combo box": (3, 3, 20, 3)}


def check_texts(shot, program, form):
    for control in form.controls():
        if control.role not in TEXT_INSETS or not control.showing():
            continue
        left, top, right, bottom = TEXT_INSETS[control.role]
        ground, ratio = text_contrast(shot, control.left + left, control.top + top,
                                      control.width - left - right, control.height - top - bottom)
        check(ratio >= TEXT_CONTRAST,
              f"{program}: the {control.role} {control.name!r} at {ratio:.2f}:1 on {ground}")
        if control.role == "push button":
            check(relative_luminance(ground) < 0.2, f"{program}: the button {control.name!r} is {ground}, not dark")


def pictures(description):
    """The TImage and TPanel controls placed on the form itself, each as its
    class and its stored Left, Top, Width and Height."""
    with open(description, encoding="utf-8") as form:
        text = form.read()
    found = []
    for block in re.findall(r"^  object \w+: (TImage|TPanel)\n(.*?)^  end$", text, re.MULTILINE | re.DOTALL):
        kind, properties = block
        place = [int(re.search(rf"^    {name} = (-?\d+)$", properties, re.MULTILINE).group(1))
                 for name in ("Left", "Top", "Width", "Height")]
        found.append((kind, place))
    return found


def check_pictures(shot, program, form, description):
    for kind, (left, top, width, height) in pictures(description):
        if kind == "TImage":
            # The picture is drawn at its own size, 32 x 32 within its control.
            width, height = min(width, 32), min(height, 32)
        left, top = form.left + left, form.top + top
        behind = around(shot, left, top, width, height)
        ratio = max(contrast(behind, colour) for colour in colours_of(shot, left, top, width, height))
        check(ratio >= PICTURE_CONTRAST,
              f"{program}: the {kind} at {left},{top} at {ratio:.2f}:1 on {behind}")


def use_of(name):
    path = os.path.join(SOURCE, name, "tests", "end_to_end.py")
    found = importlib.util.spec_from_file_location(f"{name}_end_to_end", path)
    case = importlib.util.module_from_spec(found)
    found.loader.exec_module(case)
    return case.CAPTION, case.screenshot


def case(paths):
    with Desktop() as desktop:
        for path in paths:
            name = os.path.basename(path)
            caption, use = use_of(name)
            program = desktop.start(path, DARK)
            form = program.window(caption)
            use(desktop, form)
            form = form.refreshed()
            shot = desktop.screenshot()
            check_texts(shot, name, form)
            check_pictures(shot, name, form, os.path.join(os.path.dirname(path), "Form1.form"))
            program.process.kill()
            program.process.wait()


if __name__ == "__main__":
    if not glob.glob("/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so"):
        print("skipped: a GTK desktop theme needs the Debian package qt6-gtk-platformtheme")
        sys.exit(SKIPPED)
    try:
        case(sys.argv[1:])
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
    print("passed")
