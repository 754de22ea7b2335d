"""The windows that programs tell screen readers are activated, in order, as
AT-SPI's window:activate events (a screen reader announces each one):

    activations = Activations(desktop)
    ... open a box ...
    check(activations.until("tempconv") == ["tempconv"], "only the box announced")
    activations.stop()

A listener of its own runs the events' loop, in a process started on the
desktop's buses; run as a script, this file is that listener.
"""

import os
import select
import subprocess
import sys

from desktop import LIMIT, check


class Activations:
    def __init__(self, desktop):
        # One of the desktop's processes, which it ends with the others.
        self.process = subprocess.Popen(["/usr/bin/python3", os.path.abspath(__file__)], stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, env=desktop.environment)
        desktop.processes.append(self.process)
        check(self.line() == "listening", "the listener of window:activate")

    def line(self):
        """The listener's next line, waiting at most LIMIT seconds."""
        output = b""
        while not output.endswith(b"\n"):
            ready, _, _ = select.select([self.process.stdout], [], [], LIMIT)
            check(ready, "a window:activate event")
            byte = os.read(self.process.stdout.fileno(), 1)
            check(byte, "the listener of window:activate ended")
            output += byte
        return output.decode().rstrip("\n")

    def until(self, name):
        """The names of the windows announced, up to and with the first named name."""
        names = []
        while not names or names[-1] != name:
            names.append(self.line())
        return names

    def stop(self):
        self.process.kill()
        self.process.wait()


def listen():
    import pyatspi

    def announced(event):
        print(event.source.name, flush=True)
    pyatspi.Registry.registerEventListener(announced, "window:activate")
    print("listening", flush=True)
    pyatspi.Registry.start()


if __name__ == "__main__":
    sys.exit(listen())
