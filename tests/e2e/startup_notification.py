"""The start-up notification that a menu entry's StartupNotify=true asks for:
a launcher gives the program an id in DESKTOP_STARTUP_ID and shows a busy
pointer until the program says, in a message to the screen's root window
(_NET_STARTUP_INFO_BEGIN), that it has started. Each program whose entry asks
for it must send that message once its window shows.

    tests/e2e/run tests/e2e/startup_notification.py PROGRAM ENTRY [PROGRAM ENTRY ...]
"""

import os
import subprocess
import sys

from desktop import Desktop, Failure, check, wait_until
from wayland_desktop import caption, entry_fields


def messages(log):
    """The start-up messages the root window has received, as xev wrote them."""
    with open(log) as f:
        return f.read().count("(_NET_STARTUP_INFO_BEGIN)")


def case(arguments):
    with Desktop() as desktop:
        log = os.path.join(desktop.folder, "root-events.txt")
        with open(log, "w") as out:
            watcher = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "property"], stdout=out,
                                       stderr=subprocess.DEVNULL)
        desktop.processes.append(watcher)
        # xev watches once it reports a change of a property of the root window
        # (it writes line by line: stdbuf).
        def watching():
            check(watcher.poll() is None, "xev watches the root window")
            subprocess.run(["xprop", "-root", "-f", "KIVOCODE_PROBE", "8s", "-set", "KIVOCODE_PROBE", "1"],
                           check=True)
            with open(log) as f:
                return "KIVOCODE_PROBE" in f.read()
        wait_until(watching, "xev to watch the root window")
        for program, entry in zip(arguments[0::2], arguments[1::2]):
            name = os.path.basename(program)
            check(entry_fields(entry).get("StartupNotify") == "true", f"{entry} asks for no start-up notification")
            before = messages(log)
            started = desktop.start(program, {"DESKTOP_STARTUP_ID": f"kivocode-{name}_TIME1"})
            started.window(caption(entry))
            wait_until(lambda: messages(log) > before, f"{name}'s start-up message")
            started.process.kill()
            started.process.wait()
            print(f"{name}: completes its start-up notification")


if __name__ == "__main__":
    try:
        case(sys.argv[1:])
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
