"""The built programs on a Wayland desktop that offers X beside it (XWayland),
with the toolkit's Wayland plug-in installed: Weston on its X11 back end inside
the private X server, with its XWayland.

- Started as from the desktop's menu (no platform chosen), each program takes
  X: its window is an X window of the XWayland server, standing where the form
  puts it (its client area where Weston puts that of a plain X window asked
  for at the form's stored Left and Top), its class is the StartupWMClass of
  its menu entry, and its title the form's caption.
- With QT_QPA_PLATFORM=wayland, the user's choice, it runs on Wayland, with
  its menu entry's name for application id and the same title.
- In a Wayland session with no X beside it (DISPLAY unset, no platform
  chosen) it runs on Wayland the same way.

    tests/e2e/run tests/e2e/wayland_desktop.py PROGRAM ENTRY [PROGRAM ENTRY ...]

ENTRY is the program's menu entry, PREFIX-PROGRAM.desktop, in the build folder
beside the program's form description Form1.form. Without Weston, XWayland or
the plug-in (Debian's weston, xwayland and qt6-wayland), or where another
user's X socket takes the display number Weston picks, the case is skipped,
with exit code 77 and the reason.
"""

import glob
import os
import re
import subprocess
import sys

from desktop import LIMIT, Desktop, Failure, check, wait_until

SKIPPED = 77


class Unavailable(Exception):
    """The machine cannot give a Wayland desktop; the message says why."""


def check_available():
    """Raises Unavailable when Weston, XWayland or the toolkit's Wayland
    plug-in is missing."""
    needs = {"weston": os.path.exists("/usr/bin/weston"),
             "xwayland": os.path.exists("/usr/bin/Xwayland"),
             "qt6-wayland": bool(glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so"))}
    lacking = [package for package, there in needs.items() if not there]
    if lacking:
        raise Unavailable(f"a Wayland desktop needs the Debian packages {' '.join(lacking)}")


def entry_fields(entry):
    with open(entry, encoding="utf-8") as lines:
        return dict(line.rstrip("\n").split("=", 1) for line in lines if "=" in line)


def caption(entry):
    """The form's caption, the window's title, from the description beside the entry."""
    with open(os.path.join(os.path.dirname(entry), "Form1.form"), encoding="utf-8") as form:
        return re.search(r"^  Caption = '(.*)'$", form.read(), re.MULTILINE).group(1).replace("''", "'")


def stored_position(entry):
    """The form's stored Left and Top, from the description beside the entry."""
    with open(os.path.join(os.path.dirname(entry), "Form1.form"), encoding="utf-8") as form:
        text = form.read()
    return tuple(int(re.search(rf"^  {name} = (-?\d+)$", text, re.MULTILINE).group(1)) for name in ("Left", "Top"))


def wayland_messages(log):
    """What a program asked of the Wayland server and was told, as the Wayland
    library writes it with WAYLAND_DEBUG=client, each object as interface@id:
    libwayland 1.23 (Debian 13) writes interface#id where 1.21 (Debian 12)
    writes interface@id."""
    with open(log, encoding="utf-8", errors="replace") as messages:
        return re.sub(r"\b(\w+)#(\d+)(?=[.,)])", r"\1@\2", messages.read())


class Weston:
    """Weston inside the desktop's X server, with XWayland; the X display it
    offers is known once Weston says where it listens. Ended at the end of a
    with block, so that it takes away that display's socket (after a kill it
    stays, and a Weston of another user could not take the number)."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.socket = "wayland-e2e"
        log = os.path.join(desktop.folder, "weston.log")
        self.process = desktop.start_process(["weston", "--backend=x11-backend.so", "--use-pixman", "--xwayland",
                                              "--no-config", f"--socket={self.socket}", f"--log={log}"],
                                             env=desktop.environment)

        def said():
            return open(log).read() if os.path.exists(log) else ""

        def listening():
            return re.search(r"xserver listening on display (:\d+)", said()) or self.process.poll() is not None
        found = wait_until(listening, "Weston's XWayland")
        if found is True:
            # Weston takes the first display number without a lock file; a socket
            # left there by another user, which it may not remove, stops it.
            # Its tries may name sockets without a file, in the abstract namespace, first.
            taken = [path for path in re.findall(r"failed to bind to (\S+): Address already in use", said())
                     if os.path.exists(path) and os.stat(path).st_uid != os.getuid()]
            if taken:
                raise Unavailable(f"Weston cannot offer XWayland: another user's {taken[-1]} takes its number")
            raise Failure(f"Weston ended: {said()[-400:]!r}")
        self.x_display = found.group(1)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.process.terminate()
        try:
            self.process.wait(LIMIT)
        except subprocess.TimeoutExpired:
            self.process.kill()

    def environment(self, **settings):
        """A Wayland session's environment, with X offered beside it; a setting
        of None takes the variable away."""
        session = dict(self.desktop.environment, DISPLAY=self.x_display, WAYLAND_DISPLAY=self.socket,
                       XDG_SESSION_TYPE="wayland")
        session.pop("QT_QPA_PLATFORM")  # none chosen, as when started from the desktop's menu
        session.update(settings)
        return {name: value for name, value in session.items() if value is not None}

    def x(self, *command):
        """Runs an X client's command on the XWayland server."""
        return subprocess.run(command, capture_output=True, text=True,
                              env=dict(os.environ, DISPLAY=self.x_display)).stdout

    def client_area(self, window):
        """Where the window's client area stands once Weston has put its frame
        in place; None before, while a frame just made stands at 0,0 and the
        client area lies at its place within the frame."""
        shown = self.x("xwininfo", "-id", window)
        def field(name):
            return int(shown.split(name + ":")[1].split()[0])
        absolute = (field("Absolute upper-left X"), field("Absolute upper-left Y"))
        within_frame = (field("Relative upper-left X"), field("Relative upper-left Y"))
        return absolute if absolute != within_frame else None


def on_x(desktop, weston, program, entry):
    """The program started with no platform chosen."""
    started = desktop.start_process([program], env=weston.environment())
    windows = wait_until(lambda: weston.x("xdotool", "search", "--onlyvisible", "--pid", str(started.pid)).split(),
                         f"an X window of {program} on XWayland")
    check(len(windows) == 1, f"one X window, found {windows}")
    window = windows[0]

    # A plain X window asked for at the stored position, as a reference for
    # where Weston puts a window's client area inside its frame.
    left, top = stored_position(entry)
    name = "reference-" + os.path.basename(program)
    reference = desktop.start_process(["xmessage", "-name", name, "-geometry", f"+{left}+{top}", name],
                                      env=dict(desktop.environment, DISPLAY=weston.x_display))
    [plain] = wait_until(lambda: weston.x("xdotool", "search", "--onlyvisible", "--classname", name).split(),
                         "the reference window")
    expected = wait_until(lambda: weston.client_area(plain), "Weston to place the reference window")
    shown = wait_until(lambda: weston.client_area(window), f"Weston to place {program}'s window")
    check(shown == expected, f"{program}'s client area at {shown}, a window asked for at {left},{top} at {expected}")
    reference.kill()

    wm_class = weston.x("xprop", "-id", window, "WM_CLASS").split("=")[1].split(", ")
    check(wm_class[-1].strip().strip('"') == entry_fields(entry)["StartupWMClass"],
          f"the window's class {wm_class} pairs with the menu entry {os.path.basename(entry)}")
    title = weston.x("xdotool", "getwindowname", window).rstrip("\n")
    check(title == caption(entry), f"title {title!r} on X")
    started.kill()


def on_wayland(desktop, weston, program, entry, **settings):
    """The program started with settings that leave it Wayland alone: it runs
    there, with no X window."""
    log = os.path.join(desktop.folder, os.path.basename(program) + ".wayland")
    with open(log, "w") as stderr:
        started = subprocess.Popen([program], env=weston.environment(WAYLAND_DEBUG="client", **settings),
                                   stdout=subprocess.DEVNULL, stderr=stderr)
    desktop.processes.append(started)

    def requests():
        text = wayland_messages(log)
        app_id = re.search(r'xdg_toplevel@\d+\.set_app_id\("(.*)"\)', text)
        titles = re.findall(r'xdg_toplevel@\d+\.set_title\("(.*)"\)', text)
        # Shown: the window's surface has been given a picture to show.
        shown = re.search(r"wl_surface@\d+\.attach\(wl_buffer@", text)
        return app_id and titles and shown and (app_id.group(1), titles[-1])
    app_id, title = wait_until(requests, f"{program}'s window shown on Wayland")
    check(app_id + ".desktop" == os.path.basename(entry),
          f"the application id {app_id!r} pairs with the menu entry {os.path.basename(entry)}")
    check(title == caption(entry), f"title {title!r} on Wayland")
    check(not weston.x("xdotool", "search", "--pid", str(started.pid)).split(), "no X window on Wayland")
    started.kill()


def case(arguments):
    check(arguments and len(arguments) % 2 == 0, "usage: wayland_desktop.py PROGRAM ENTRY [PROGRAM ENTRY ...]")
    with Desktop() as desktop, Weston(desktop) as weston:
        for program, entry in zip(arguments[::2], arguments[1::2]):
            on_x(desktop, weston, program, entry)
            # The user's choice of Wayland, and a Wayland session with no X.
            on_wayland(desktop, weston, program, entry, QT_QPA_PLATFORM="wayland")
            on_wayland(desktop, weston, program, entry, DISPLAY=None)


if __name__ == "__main__":
    try:
        check_available()
        case(sys.argv[1:])
    except Unavailable as reason:
        print(f"skipped: {reason}")
        sys.exit(SKIPPED)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
    print("passed")
