"""The built temperature converter, used as a person uses it: the window as
stored, every control readable by a screen reader, a conversion, the error box
for a bad value, an assistive tool's edits and the context menu from the
keyboard, and the three ways to end it ("Εξοδος", Alt+F4 and the close box),
each with exit code 0.

    tests/e2e/run tempconv/tests/end_to_end.py PATH-TO-TEMPCONV
"""

from bells import Bells
from desktop import Desktop, check, main, wait_until

CAPTION = "Μετατροπή θερμοκρασίας από βαθμούς Celsius σε Fahrenheit"
CELSIUS = "Δώστε τη θερμοκρασία σε βαθμούς Celsius : "
FAHRENHEIT = "Θερμοκρασία σε βαθμούς Fahrenheit : "

# What a screen reader finds, in the form's order; an edit box is named by its label.
CONTROLS = [("label", CELSIUS), ("label", FAHRENHEIT), ("text", CELSIUS),
            ("text", FAHRENHEIT), ("push button", "Μετατροπή"), ("push button", "Εξοδος")]

# The form's stored Left, Top, Width 453 and Height 265 give a client area of
# 445 x 238 at 192,107 once the frame (4 pixels each side, a 19-pixel title bar)
# is taken off; the boxes sit at their stored places within it.
FORM = (192, 107, 445, 238)
BOXES = {CELSIUS: (272, 32, 49, 21), FAHRENHEIT: (272, 80, 49, 21)}
WHITE, YELLOW = (255, 255, 255), (255, 255, 0)


def convert(desktop, form, typed):
    desktop.click(form.control("text", CELSIUS))
    desktop.key("ctrl+a")
    desktop.type(typed)
    desktop.click(form.control("push button", "Μετατροπή"))


def the_window_as_stored(desktop, program, form):
    program.check_client_area(form, FORM)
    check([(c.role, c.name) for c in form.controls()] == CONTROLS,
          f"controls {[(c.role, c.name) for c in form.controls()]}")

    shot = desktop.screenshot()
    for (name, (left, top, width, height)), colour in zip(BOXES.items(), (WHITE, YELLOW)):
        box = form.control("text", name)
        place = (box.left - form.left, box.top - form.top, box.width, box.height)
        check(place == (left, top, width, height), f"{name!r} at {place}")
        # Inside its 2-pixel border the empty box is all one colour.
        inside = shot.colours(box.left + 3, box.top + 3, width - 6, height - 6)
        check(inside == {colour}, f"{name!r} shows {inside}")


def converts_and_reports_a_bad_value(desktop, program, form):
    convert(desktop, form, "36,6")
    result = form.control("text", FAHRENHEIT)
    wait_until(lambda: result.text() == "97,88", "97,88 in the yellow box")

    convert(desktop, form, "abc")
    message = desktop.error_box(program, "tempconv")
    check(message == "'abc' is not a valid floating point value.", f"error box {message!r}")
    check(result.text() == "97,88", "the last result kept")
    check(form.control("text", CELSIUS).text() == "abc", "the typed text kept")


def assistive_edits_and_the_keyboards_menu(desktop, program, form):
    """Dictation's "set text" puts in the first line, with one beep when more
    is left out than a line end, and nothing into the read-only box, which says
    so; the Menu key and Shift+F10 each open one context menu, and Escape
    closes it. The beeps are counted on the X server."""
    import pyatspi
    celsius, result = form.control("text", CELSIUS), form.control("text", FAHRENHEIT)
    states = result.accessible.getState()
    check(states.contains(pyatspi.STATE_READ_ONLY) and not states.contains(pyatspi.STATE_EDITABLE),
          "the yellow box told to be read-only")
    bells = Bells()
    result.accessible.queryEditableText().setTextContents("1\n2\n3")
    check(result.text() == "97,88", f"the yellow box holds {result.text()!r}")
    check(bells.since_last() == 0, "no beep from the read-only box")
    for typed, kept, beeps in (("37\r\n", "37", 0), ("12\n34", "12", 1), ("37\n1\n2", "37", 1)):
        celsius.accessible.queryEditableText().setTextContents(typed)
        wait_until(lambda: celsius.text() == kept, f"{kept!r} in the input box after {typed!r}")
        heard = bells.since_last()
        check(heard == beeps, f"{heard} beeps for {typed!r}")
    bells.close()

    desktop.click(celsius)
    for key in ("Menu", "shift+F10"):
        desktop.key(key)
        wait_until(lambda: len(program.x_windows()) == 2, f"the context menu after {key}")
        desktop.key("Escape")
        wait_until(lambda: len(program.x_windows()) == 1, f"the context menu closed after {key}")
    check(celsius.text() == "37", f"the input box holds {celsius.text()!r} after the menus")


def screenshot(desktop, form):
    """The window as the screenshot of the packages shows it (tools/make_screenshots.py):
    36,6 degrees Celsius converted, the focus on the button."""
    convert(desktop, form, "36,6")
    result = form.control("text", FAHRENHEIT)
    wait_until(lambda: result.text() == "97,88", "97,88 in the yellow box")


def case(path):
    with Desktop() as desktop:
        program = desktop.start(path)
        form = program.window(CAPTION)
        the_window_as_stored(desktop, program, form)
        converts_and_reports_a_bad_value(desktop, program, form)
        assistive_edits_and_the_keyboards_menu(desktop, program, form)
        desktop.click(form.control("push button", "Εξοδος"))
        check(program.exit_code() == 0, "exit code 0 after Εξοδος")

        # The window's own ways to close, which a window manager gives.
        desktop.start_window_manager()
        program = desktop.start(path)
        desktop.framed_and_active(program, CAPTION)
        desktop.key("alt+F4")
        check(program.exit_code() == 0, "exit code 0 after Alt+F4")
        desktop.close_with_close_box(desktop.start(path), CAPTION)


if __name__ == "__main__":
    main(case)
