"""The harness's own edges: a desktop leaves no X socket behind, and a click
where the pointer already stands does not wait on a move that never comes.

Run through tests/e2e/run, as the cases are: run desktop_test.py
"""

import os
import sys

import desktop as harness
from desktop import Desktop, check, Failure


def the_x_server_takes_its_socket_away():
    with Desktop() as desktop:
        number = os.environ["DISPLAY"].lstrip(":")
        # Started with -displayfd, Xvfb makes no lock file.
        files = [path for path in (f"/tmp/.X11-unix/X{number}", f"/tmp/.X{number}-lock") if os.path.exists(path)]
        check(f"/tmp/.X11-unix/X{number}" in files, f"the X server listens on /tmp/.X11-unix/X{number}")
    left = [path for path in files if os.path.exists(path)]
    check(not left, f"the ended X server left {left}")


def a_second_click_in_one_place_moves_nothing():
    with Desktop() as desktop:
        commands = []
        run = harness.run

        def recorded(*command):
            commands.append(command)
            return run(*command)
        harness.run = recorded
        try:
            desktop.click(200, 150)
            check(desktop.pointer() == (200, 150), f"the pointer at 200,150, not at {desktop.pointer()}")
            first = list(commands)
            commands.clear()
            desktop.click(200, 150)
        finally:
            harness.run = run
        moves = [command for command in commands if "mousemove" in command]
        check(any("mousemove" in command for command in first), f"the first click moves the pointer: {first}")
        check(not moves, f"the second click, where the pointer stands, moves it again: {moves}")
        check(("xdotool", "click", "1") in commands, f"the second click clicks: {commands}")


if __name__ == "__main__":
    try:
        the_x_server_takes_its_socket_away()
        a_second_click_in_one_place_moves_nothing()
    except Failure as failure:
        print(f"FAILED: {failure}")
        sys.exit(1)
    print("the desktop ends cleanly and clicks without needless waits")
