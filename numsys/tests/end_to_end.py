"""The built number-system converter, used as a person uses it: the window as
stored and readable by a screen reader, $FF rewritten as 255 by a click on
"Δεκαδικό" and back as $FF by an arrow key, the error box for text that is no
integer, and exit code 0 after "Εξοδος" and after the close box.

    tests/e2e/run numsys/tests/end_to_end.py PATH-TO-NUMSYS
"""

from desktop import Desktop, check, main, wait_until

CAPTION = "Αριθμητικά Συστήματα"
NUMBER = "Δώστε τον αριθμό :"
DECIMAL, HEXADECIMAL = "Δεκαδικό", "Δεκαεξαδικό"

# What a screen reader finds, in the form's order; the edit box is named by its label.
CONTROLS = [("label", NUMBER), ("text", NUMBER), ("panel", "  Συστήματα  "),
            ("radio button", DECIMAL), ("radio button", HEXADECIMAL), ("push button", "Εξοδος")]

# The stored 311 x 315 less the frame; the input box at its stored 160,32.
FORM = (192, 107, 303, 288)
INPUT = (160, 32, 89, 21)
WHITE = (255, 255, 255)


def the_window_as_stored(desktop, program, form):
    program.check_client_area(form, FORM)
    check([(c.role, c.name) for c in form.controls()] == CONTROLS,
          f"controls {[(c.role, c.name) for c in form.controls()]}")
    box = form.control("text", NUMBER)
    place = (box.left - form.left, box.top - form.top, box.width, box.height)
    check(place == INPUT, f"input box at {place}")
    # Inside its 2-pixel border the empty box is all white.
    inside = desktop.screenshot().colours(box.left + 3, box.top + 3, box.width - 6, box.height - 6)
    check(inside == {WHITE}, f"the empty input box shows {inside}")
    check(not any(form.control("radio button", name).checked() for name in (DECIMAL, HEXADECIMAL)),
          "no number system picked at start")


def enter(desktop, box, text):
    desktop.click(box)
    desktop.key("ctrl+a")
    desktop.type(text)


def screenshot(desktop, form):
    """The window as the screenshot of the packages shows it (tools/make_screenshots.py):
    $FF rewritten in decimal, the focus on the option."""
    enter(desktop, form.control("text", NUMBER), "$FF")
    desktop.click(form.control("radio button", DECIMAL))
    wait_until(lambda: form.refreshed().control("text", NUMBER).text() == "255",
               "255 after a click on Δεκαδικό")


def case(path):
    with Desktop() as desktop:
        program = desktop.start(path)
        form = program.window(CAPTION)
        the_window_as_stored(desktop, program, form)
        box = form.control("text", NUMBER)

        enter(desktop, box, "$FF")
        desktop.click(form.control("radio button", DECIMAL))
        wait_until(lambda: box.text() == "255", "255 after a click on Δεκαδικό")
        # The clicked option has the focus; an arrow key picks the other one.
        desktop.key("Down")
        wait_until(lambda: box.text() == "$FF", "$FF after the arrow key")

        enter(desktop, box, "ff")
        desktop.click(form.control("radio button", DECIMAL))
        message = desktop.error_box(program, "numsys")
        check(message == "'ff' is not a valid integer value.", f"error box {message!r}")
        check(box.text() == "ff", "the text that failed kept")
        check(form.control("radio button", DECIMAL).checked(), "Δεκαδικό stays picked")

        desktop.click(form.control("push button", "Εξοδος"))
        check(program.exit_code() == 0, "exit code 0 after Εξοδος")

        desktop.start_window_manager()
        desktop.close_with_close_box(desktop.start(path), CAPTION)


if __name__ == "__main__":
    main(case)
