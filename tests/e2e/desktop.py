"""A private desktop for trying a built program as a person would.

The program runs in its own X server (Xvfb) with the X11 platform. The test
gives it real input with xdotool (clicks, typing, keys) and reads what it shows
through the accessibility interface AT-SPI, as a screen reader does, and from
screenshots. Every wait has a limit; nothing sleeps a fixed time.

    with Desktop() as desktop:
        program = desktop.start("/usr/bin/tempconv")
        form = program.window("Μετατροπή θερμοκρασίας ...")
        box = form.control("text", "Δώστε τη θερμοκρασία σε βαθμούς Celsius : ")
        desktop.click(box)
        desktop.type("36,6")
        ...
        check(program.exit_code() == 0, "exit code")

Run a case through tests/e2e/run, which gives it the session bus AT-SPI needs.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

SCREEN = (1024, 768)
LIMIT = 20  # seconds for anything to happen


class Failure(Exception):
    pass


def check(condition, what):
    """Stops the case with what failed when condition is false."""
    if not condition:
        raise Failure(what)


def wait_until(condition, what, limit=LIMIT):
    """Asks condition every tenth of a second until it gives a true value, and
    returns that value; fails with what after limit seconds."""
    end = time.monotonic() + limit
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"waited {limit} s for {what}")
        time.sleep(0.1)


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def role_names():
    """The names the cases give the roles they look for, by role. AT-SPI's own
    names for a role change between versions (2.46 says "push button" where
    2.56 says "button"); the role itself stays."""
    import pyatspi
    return {pyatspi.ROLE_PUSH_BUTTON: "push button", pyatspi.ROLE_RADIO_BUTTON: "radio button",
            pyatspi.ROLE_TEXT: "text", pyatspi.ROLE_LABEL: "label", pyatspi.ROLE_COMBO_BOX: "combo box",
            pyatspi.ROLE_LIST_ITEM: "list item", pyatspi.ROLE_PANEL: "panel"}


class Control:
    """One accessible object as AT-SPI shows it at the moment it was read; its
    role by the name the cases give it (any other by AT-SPI's name)."""

    def __init__(self, accessible):
        import pyatspi
        self.accessible = accessible
        role = accessible.getRole()
        self.role = role_names().get(role) or accessible.getRoleName()
        self.name = accessible.name
        self.description = accessible.description
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.left, self.top, self.width, self.height = box.x, box.y, box.width, box.height
        self.children = [Control(child) for child in accessible]

    def text(self):
        """The text that the control holds now (an edit box's contents)."""
        text = self.accessible.queryText()
        return text.getText(0, text.characterCount)

    def checked(self):
        """Whether the control is checked now (a radio button's dot)."""
        import pyatspi
        return self.accessible.getState().contains(pyatspi.STATE_CHECKED)

    def showing(self):
        """Whether the control says now that it is showing on the screen."""
        import pyatspi
        return self.accessible.getState().contains(pyatspi.STATE_SHOWING)

    def message(self):
        """The message of an error box: what a screen reader announces with
        the alert, checked to be the text that the box shows."""
        shown = [c.text() for c in self.controls() if c.role == "text"]
        check(shown == [self.description], f"error box announces {self.description!r}, shows {shown}")
        return self.description

    def refreshed(self):
        """The same object as AT-SPI shows it now."""
        return Control(self.accessible)

    def centre(self):
        return (self.left + self.width // 2, self.top + self.height // 2)

    def controls(self):
        """This control's descendants, depth first in the order AT-SPI gives."""
        for child in self.children:
            yield child
            yield from child.controls()

    def control(self, role, name):
        """The descendant with this role and accessible name."""
        found = [c for c in self.controls() if c.role == role and c.name == name]
        check(len(found) == 1, f"one {role} named {name!r}, found {len(found)}")
        return found[0]


class Program:
    def __init__(self, process):
        self.process = process

    def windows(self):
        """The program's windows that are showing, read through AT-SPI. A
        process may stand there as more than one application: with the
        toolkit's GTK platform theme, GTK names an empty one of its own."""
        import pyatspi
        return [Control(w) for application in pyatspi.Registry.getDesktop(0)
                if application is not None and application.get_process_id() == self.process.pid
                for w in application if w.getState().contains(pyatspi.STATE_SHOWING)]

    def window(self, name):
        """Waits for the showing window with this accessible name (a form's
        caption, a message box's title) and returns it."""
        def named():
            found = [w for w in self.windows() if w.name == name]
            return found[0] if found else None
        return wait_until(named, f"a window named {name!r}")

    def x_windows(self):
        """The ids of the program's X windows that are showing."""
        pid = str(self.process.pid)
        return subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", pid],
                              capture_output=True, text=True).stdout.split()

    def has_window(self, name):
        return any(w.name == name for w in self.windows())

    def check_client_area(self, form, place):
        """Checks that the form's client area, read through AT-SPI, lies at
        place (left, top, width, height) of the screen, and that the X window
        has that size."""
        check((form.left, form.top, form.width, form.height) == place,
              f"client area {form.left},{form.top} {form.width}x{form.height}")
        window = self.x_windows()
        check(len(window) == 1, "one X window")
        geometry = run("xdotool", "getwindowgeometry", "--shell", window[0])
        check(f"WIDTH={place[2]}\n" in geometry and f"HEIGHT={place[3]}\n" in geometry,
              f"X window {geometry!r}")

    def child_processes(self):
        """The processes that the program started and that still run, as a
        dictionary from process id to the executable's path."""
        found = {}
        for task in os.listdir(f"/proc/{self.process.pid}/task"):
            with open(f"/proc/{self.process.pid}/task/{task}/children") as children:
                for pid in children.read().split():
                    try:
                        found[int(pid)] = os.readlink(f"/proc/{pid}/exe")
                    except OSError:
                        pass  # ended since the list was read
        return found

    def exit_code(self):
        """Waits for the program to end by itself and returns its exit code."""
        try:
            return self.process.wait(LIMIT)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end within {LIMIT} s")


class Screenshot:
    """The whole screen, as rows of (red, green, blue)."""

    def __init__(self, ppm):
        # A binary PPM: "P6", width, height, maximum value, then the pixels.
        fields = ppm.split(maxsplit=4)
        check(fields[0] == b"P6" and fields[3] == b"255", "an 8-bit PPM screenshot")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = fields[4]

    def colour(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.pixels[at:at + 3])

    def colours(self, left, top, width, height):
        """The set of colours in a rectangle."""
        return {self.colour(x, y) for y in range(top, top + height)
                for x in range(left, left + width)}

    def points(self, colour, left, top, width, height):
        """The points of a rectangle that show colour, as (x, y) counted from
        the rectangle's top left corner."""
        return {(x, y) for y in range(height) for x in range(width)
                if self.colour(left + x, top + y) == colour}


class Desktop:
    """An X server of its own, with the accessibility bus started; optionally a
    window manager. Ends every process it started. With a scale, the programs
    draw their windows that many times their size (QT_SCALE_FACTOR) on a screen
    as many times SCREEN; AT-SPI still gives the places of the controls in the
    programs' own, unscaled units."""

    def __init__(self, scale=1):
        self.scale = scale
        self.screen = (scale * SCREEN[0], scale * SCREEN[1])

    def __enter__(self):
        self.folder = tempfile.mkdtemp(prefix="e2e-")
        self.processes = []
        self.window_manager = None
        self.screenshots = 0
        read, write = os.pipe()
        self.start_process(["Xvfb", "-displayfd", str(write), "-nolisten", "tcp",
                            "-screen", "0", f"{self.screen[0]}x{self.screen[1]}x24", "-noreset"],
                           pass_fds=[write])
        os.close(write)
        with os.fdopen(read) as display:
            os.environ["DISPLAY"] = ":" + display.readline().strip()
        # The accessibility bus starts on demand; programs look for it at start.
        run("dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
            "/org/a11y/bus", "org.a11y.Bus.GetAddress")
        runtime = os.path.join(self.folder, "runtime")
        os.mkdir(runtime, 0o700)
        self.environment = dict(os.environ, XDG_RUNTIME_DIR=runtime,
                                QT_QPA_PLATFORM="xcb",
                                QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                LANG="el_GR.UTF-8")
        if self.scale != 1:
            self.environment["QT_SCALE_FACTOR"] = str(self.scale)
        # Nothing inherited chooses the regional settings, nor sends a program
        # to data or sound other than its own.
        for inherited in ("LC_ALL", "LC_NUMERIC", "LANGUAGE", "WINDOWS_DRIVE_C", "MIDIPLAYER_SOUNDFONT",
                          "MIDIPLAYER_AUDIO_DRIVER", "MIDIPLAYER_AUDIO_FILE"):
            self.environment.pop(inherited, None)
        return self

    def __exit__(self, *exception):
        # Asked to end, not killed: the X server then takes its socket
        # (/tmp/.X11-unix/X99) away, which would otherwise keep the number from
        # the next server, another user's too.
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(LIMIT)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    def start_process(self, command, **options):
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, **options)
        self.processes.append(process)
        return process

    def start(self, program, environment=None):
        """Starts a program as the desktop would: no arguments, Greek regional
        settings."""
        return Program(self.start_process([program], env=dict(self.environment, **(environment or {}))))

    def start_window_manager(self):
        """Openbox, a small window manager: frames with a close box, Alt+F4.
        Programs started from then on get a frame; a second call does nothing."""
        if self.window_manager is None:
            self.window_manager = self.start_process(["openbox", "--sm-disable"])
            wait_until(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in run("xprop", "-root"),
                       "the window manager")
        return self.window_manager

    def close_box(self, program, window):
        """Where the window manager drew the close box of the program's one
        window: at the right end of the title bar above the client area, a
        square as high as the bar. The bar's height is what the window
        manager says its frame adds on top (_NET_FRAME_EXTENTS)."""
        ids = program.x_windows()
        check(len(ids) == 1, f"one X window, found {ids}")
        extents = run("xprop", "-id", ids[0], "_NET_FRAME_EXTENTS").split("=")[1]
        left, right, top, bottom = (int(e) for e in extents.split(","))
        return (window.left + window.width + right - top // 2, window.top - top // 2)

    def framed_and_active(self, program, caption):
        """Waits until the window manager has framed the program's window,
        captioned caption, and made it the active one, where keys go; returns
        the window as AT-SPI shows it then."""
        window = program.window(caption)
        def active():
            # xdotool fails while no window is active.
            return subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True).stdout.split()
        wait_until(lambda: program.x_windows() == active(), "the window manager to activate the window")
        return window.refreshed()

    def close_with_close_box(self, program, caption):
        """Closes the program's window, captioned caption, with the close box
        of its frame (the window manager must have been started before the
        program), and checks that the program then ends with exit code 0."""
        self.click(*self.close_box(program, self.framed_and_active(program, caption)))
        check(program.exit_code() == 0, "exit code 0 after the close box")

    def error_box(self, program, title):
        """Waits for the error box captioned title, closes it with its OK
        button and returns its message."""
        box = program.window(title)
        message = box.message()
        self.click(box.control("push button", "OK"))
        wait_until(lambda: not program.has_window(title), "the error box to close")
        return message

    def click(self, x, y=None):
        """Clicks the left button on a control or at a point of the screen, in
        the programs' own units, as AT-SPI gives places."""
        if isinstance(x, Control):
            x, y = x.centre()
        self.move_pointer(self.scale * x, self.scale * y)
        run("xdotool", "click", "1")

    def pointer(self):
        """Where the pointer stands on the screen, in the screen's pixels."""
        place = dict(line.split("=") for line in run("xdotool", "getmouselocation", "--shell").split())
        return int(place["X"]), int(place["Y"])

    def move_pointer(self, x, y):
        """Moves the pointer to a point of the screen, in its pixels, and waits
        until it is there. xdotool's --sync waits for the pointer to move, which
        it does not when it already stands there: it would wait for nothing."""
        if self.pointer() != (x, y):
            run("xdotool", "mousemove", "--sync", str(x), str(y))

    def type(self, text):
        run("xdotool", "type", "--delay", "20", text)

    def key(self, *keys):
        run("xdotool", "key", "--delay", "20", *keys)

    def screenshot(self, save_as=None):
        """The whole screen (a window's own picture would show windows lying
        over it black). Kept as a PNG file too when save_as names one, or in
        the folder that E2E_SCREENSHOTS names (PROGRAM-N.png, N counting from 1)."""
        ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                             check=True, capture_output=True).stdout
        self.screenshots += 1
        if not save_as and os.environ.get("E2E_SCREENSHOTS"):
            program = os.path.basename(sys.argv[1])
            save_as = os.path.join(os.environ["E2E_SCREENSHOTS"], f"{program}-{self.screenshots}.png")
        if save_as:
            os.makedirs(os.path.dirname(os.path.abspath(save_as)), exist_ok=True)
            subprocess.run(["convert", "ppm:-", save_as], input=ppm, check=True)
        return Screenshot(ppm)


def main(case):
    """Runs case(program) with the program named on the command line, and says
    how it went: exit code 0 when it passed."""
    program = sys.argv[1]
    try:
        case(program)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
    print("passed")
