"""The error box of a built program under a window manager (Openbox): it
belongs to the window that was active (its WM_TRANSIENT_FOR names that
window), it opens over that window, a click on the blocked window does not
bring that window over the box, and once the box is closed the window is the
active one again; a screen reader hears of the box as it opens, and of the
window again once it is closed, each once. On Wayland (Weston, as in wayland_desktop.py) the box's
parent is that window, which has the keyboard again once the box is closed;
where the machine cannot give a Wayland desktop, that part is left out, and
said so. The program is the
temperature converter, whose convert button reports a value that is not a
number.

    tests/e2e/run tests/e2e/error_box.py PATH-TO-TEMPCONV
"""

import os
import re
import select
import subprocess

from activations import Activations
from desktop import LIMIT, Desktop, check, main, run, wait_until
from wayland_desktop import Unavailable, Weston, check_available, wayland_messages

CAPTION = "Μετατροπή θερμοκρασίας από βαθμούς Celsius σε Fahrenheit"
CELSIUS = "Δώστε τη θερμοκρασία σε βαθμούς Celsius : "
TITLE = "tempconv"


def framed(window):
    """The window on the screen with the frame that the window manager drew
    round it: left, top, width, height."""
    shown = run("xwininfo", "-id", window)
    def field(name):
        return int(shown.split(name + ":")[1].split()[0])
    extents = run("xprop", "-id", window, "_NET_FRAME_EXTENTS").split("=")[1]
    left, right, top, bottom = (int(e) for e in extents.split(","))
    return (field("Absolute upper-left X") - left, field("Absolute upper-left Y") - top,
            field("Width") + left + right, field("Height") + top + bottom)


def transient_for(window):
    """The window that WM_TRANSIENT_FOR names, as xdotool writes ids (decimal)."""
    value = run("xprop", "-id", window, "WM_TRANSIENT_FOR")
    check("window id #" in value, f"the box's WM_TRANSIENT_FOR: {value.strip()!r}")
    return str(int(value.split("#")[1], 16))


def stacking_after(request):
    """The managed windows from the bottom up, as the window manager gives
    them when it first restacks them after request, a command."""
    spy = subprocess.Popen(["xprop", "-root", "-spy", "_NET_CLIENT_LIST_STACKING"], stdout=subprocess.PIPE)

    def line():
        # A line at a time as xprop writes them, waiting at most LIMIT seconds.
        output = b""
        while not output.endswith(b"\n"):
            ready, _, _ = select.select([spy.stdout], [], [], LIMIT)
            check(ready, f"the window manager's stacking after {request}")
            output += os.read(spy.stdout.fileno(), 1)
        return output.decode()
    try:
        line()  # the order before
        run(*request)
        value = line().split("#")[1]
    finally:
        spy.kill()
        spy.wait()
    return [str(int(window, 16)) for window in value.replace(",", " ").split()]


def on_x(path):
    with Desktop() as desktop:
        desktop.start_window_manager()
        program = desktop.start(path)
        form = desktop.framed_and_active(program, CAPTION)
        [main_window] = program.x_windows()

        desktop.click(form.control("text", CELSIUS))
        desktop.type("abc")
        activations = Activations(desktop)
        desktop.click(form.control("push button", "Μετατροπή"))
        program.window(TITLE)
        # A screen reader hears of the box, not of the main window once more.
        announced = activations.until(TITLE)
        check(announced == [TITLE], f"windows announced as the box opens: {announced}")
        others = wait_until(lambda: [w for w in program.x_windows() if w != main_window], "the error box's window")
        check(len(others) == 1, f"one error box, found {others}")
        box = others[0]

        owner = transient_for(box)
        check(owner == main_window, f"the box belongs to window {owner}, not to the main window {main_window}")
        left, top, width, height = framed(main_window)
        box_left, box_top, box_width, box_height = framed(box)
        check(left <= box_left and box_left + box_width <= left + width and
              top <= box_top and box_top + box_height <= top + height,
              f"the box {box_width}x{box_height} at {box_left},{box_top} lies over "
              f"the main window {width}x{height} at {left},{top}")

        # A click on the blocked window's title bar, beside the box, and a
        # request to raise that window, as a taskbar makes: the window manager
        # keeps the box on top.
        requests = {"a click on the title bar": ["xdotool", "mousemove", "--sync", str(left + 20), str(top + 5),
                                                 "click", "1"],
                    "a raise": ["xdotool", "windowraise", main_window]}
        for what, request in requests.items():
            order = stacking_after(request)
            check(order.index(box) > order.index(main_window), f"after {what}, the box above the main window: {order}")

        message = desktop.error_box(program, TITLE)
        check(message == "'abc' is not a valid floating point value.", f"error box {message!r}")
        wait_until(lambda: run("xdotool", "getactivewindow").split() == [main_window],
                   "the main window to be active again")
        announced = activations.until(CAPTION)
        check(announced == [CAPTION], f"windows announced as the box closes: {announced}")
        activations.stop()
        desktop.click(form.control("push button", "Εξοδος"))
        check(program.exit_code() == 0, "exit code 0 after Εξοδος")


class WaylandMessages:
    """What a program asked of the Wayland server and was told, as the
    Wayland library writes it with WAYLAND_DEBUG=client."""

    def __init__(self, log):
        self.log = log

    def text(self):
        return wayland_messages(self.log)

    def toplevels(self):
        """The program's windows as (xdg_toplevel, wl_surface) ids, oldest first."""
        text = self.text()
        surfaces = dict(re.findall(r"get_xdg_surface\(new id xdg_surface@(\d+), wl_surface@(\d+)\)", text))
        return [(toplevel, surfaces[surface])
                for surface, toplevel in re.findall(r"xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)\)", text)]

    def keyboard_focus(self):
        """The surfaces that got the keyboard, in turn."""
        return re.findall(r"wl_keyboard@\d+\.enter\(\d+, wl_surface@(\d+)", self.text())


def on_wayland(path):
    with Desktop() as desktop, Weston(desktop) as weston:
        log = os.path.join(desktop.folder, "tempconv.wayland")
        with open(log, "w") as stderr:
            desktop.processes.append(subprocess.Popen(
                [path], env=weston.environment(QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="client"),
                stdout=subprocess.DEVNULL, stderr=stderr))
        messages = WaylandMessages(log)
        [(form, form_surface)] = wait_until(messages.toplevels, "the form on Wayland")
        wait_until(lambda: messages.keyboard_focus()[-1:] == [form_surface], "the keyboard in the form")

        # The Celsius box has the focus; then the result box, then the convert button.
        desktop.type("abc")
        desktop.key("Tab", "Tab", "space")
        windows = wait_until(lambda: messages.toplevels()[1:], "the error box on Wayland")
        check(len(windows) == 1, f"one error box, found {windows}")
        [(box, box_surface)] = windows
        check(f"xdg_toplevel@{box}.set_parent(xdg_toplevel@{form})" in messages.text(),
              "the box's parent is the form")

        wait_until(lambda: messages.keyboard_focus()[-1:] == [box_surface], "the keyboard in the box")
        desktop.key("space")
        wait_until(lambda: f"xdg_toplevel@{box}.destroy()" in messages.text(), "the box to close")
        wait_until(lambda: messages.keyboard_focus()[-1:] == [form_surface], "the keyboard in the form again")


def case(path):
    on_x(path)
    try:
        check_available()
        on_wayland(path)
    except Unavailable as reason:
        print(f"on Wayland not tried: {reason}")


if __name__ == "__main__":
    main(case)
