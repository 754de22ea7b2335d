"""The built projectile demonstration, used as a person uses it: the ground line
at its stored place and no rings at start, speed 10 and angle 45 giving
10,1936799184506 with Greek regional settings, the twelve rings read from the
screen at their stored places, an overflow reported with everything kept, and
exit code 0 after "Εξοδος" and after the close box (there under the C locale,
where the same run shows 10.1936799184506).

    tests/e2e/run projectile/tests/end_to_end.py PATH-TO-PROJECTILE
"""

from desktop import Desktop, check, main, wait_until

CAPTION = "Παράδειγμα βολής"
SPEED, ANGLE, RANGE = "Ταχύτητα", "Γωνία", "Βεληνεκές"

# The stored 544 x 375 less the frame.
FORM = (192, 107, 536, 348)
# Top left corners of Image1 to Image12 in the client area; each shows its
# 32 x 32 ring at that corner.
RINGS = [(104, 176), (120, 144), (208, 48), (144, 112), (176, 80), (248, 24),
         (296, 48), (408, 144), (376, 112), (336, 80), (440, 176), (464, 208)]
# The three black strips of the ground: upper level, lower level, the step.
GROUND = [(16, 216, 130, 3), (144, 240, 385, 3), (144, 216, 3, 25)]
BLACK = (0, 0, 0)


def ring_pixels():
    """The ring's black pixels, (x, y) from its top left corner: a circle 24
    pixels across with the numeral 1 inside."""
    runs = {4: [(12, 19)], 5: [(10, 21)], 6: [(8, 11), (20, 23)], 7: [(7, 9), (22, 24)],
            8: [(6, 7), (15, 16), (24, 25)], 10: [(5, 6), (13, 16), (25, 26)],
            12: [(4, 5), (15, 16), (26, 27)], 20: [(5, 6), (15, 16), (25, 26)],
            22: [(6, 7), (13, 18), (24, 25)], 24: [(7, 9), (22, 24)],
            25: [(8, 11), (20, 23)], 26: [(10, 21)], 27: [(12, 19)]}
    rows = sorted(runs)
    pixels = set()
    for first, next_first in zip(rows, rows[1:] + [28]):
        for y in range(first, next_first):
            pixels |= {(x, y) for start, end in runs[first] for x in range(start, end + 1)}
    return pixels


def rings_shown(shot, form):
    """For each ring place, the black pixels that the screen shows there."""
    return [shot.points(BLACK, form.left + left, form.top + top, 32, 32) for left, top in RINGS]


def the_ground_line(shot, form):
    """Black exactly on the three strips: on every pixel of them, and on none
    of the pixels around them."""
    strips = {(form.left + x, form.top + y) for left, top, width, height in GROUND
              for x in range(left, left + width) for y in range(top, top + height)}
    around = {(x + dx, y + dy) for x, y in strips for dx in (-1, 0, 1) for dy in (-1, 0, 1)} - strips
    check(all(shot.colour(x, y) == BLACK for x, y in strips), "the ground line all black")
    check(not any(shot.colour(x, y) == BLACK for x, y in around), "nothing black around the ground line")


def run(desktop, form, speed, angle):
    for name, typed in ((SPEED, speed), (ANGLE, angle)):
        desktop.click(form.control("text", name))
        desktop.key("ctrl+a")
        desktop.type(typed)
    desktop.click(form.control("push button", "Εκτέλεση"))


def screenshot(desktop, form):
    """The window as the screenshot of the packages shows it (tools/make_screenshots.py):
    the range at speed 10 and 45 degrees, the focus on the button."""
    run(desktop, form, "10", "45")
    wait_until(lambda: form.refreshed().control("text", RANGE).text() == "10,1936799184506", "the range")


def case(path):
    with Desktop() as desktop:
        program = desktop.start(path)
        form = program.window(CAPTION)
        program.check_client_area(form, FORM)
        shot = desktop.screenshot()
        the_ground_line(shot, form)
        check(rings_shown(shot, form) == [set()] * 12, "no rings before the run")

        run(desktop, form, "10", "45")
        result = form.control("text", RANGE)
        wait_until(lambda: result.text() == "10,1936799184506", "10,1936799184506 in the yellow box")
        ring = ring_pixels()
        wait_until(lambda: rings_shown(desktop.screenshot(), form) == [ring] * 12,
                   "the twelve rings at their places")

        run(desktop, form, "1E309", "45")
        message = desktop.error_box(program, "projectile")
        check(message == "Floating point overflow.", f"error box {message!r}")
        check(result.text() == "10,1936799184506", "the last range kept")
        shot = desktop.screenshot()
        check(rings_shown(shot, form) == [ring] * 12, "the rings kept")
        the_ground_line(shot, form)

        desktop.click(form.control("push button", "Εξοδος"))
        check(program.exit_code() == 0, "exit code 0 after Εξοδος")

        desktop.start_window_manager()
        program = desktop.start(path, {"LANG": "C"})
        # Clicks go where the window is once the window manager has framed it.
        form = desktop.framed_and_active(program, CAPTION)
        run(desktop, form, "10", "45")
        wait_until(lambda: form.control("text", RANGE).text() == "10.1936799184506",
                   "10.1936799184506 under the C locale")
        desktop.close_with_close_box(program, CAPTION)


if __name__ == "__main__":
    main(case)
