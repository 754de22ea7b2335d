"""A program whose form does not load: the start-up report, read from the
screen and closed with Enter, and then exit code 1.

    tests/e2e/run startup_failure.py PATH-TO-STARTUP_FAILURE
"""

import re

from desktop import Desktop, check, main

REPORT = (r"Exception EReadError in module startup_failure at [0-9A-F]{8,16}\.\n"
          r"Error reading Button1: Class TBotton not found \(line 3\)")


def case(path):
    with Desktop() as desktop:
        program = desktop.start(path)
        box = program.window("Application Error")
        message = box.message()
        check(re.fullmatch(REPORT, message), f"report {message!r}")
        desktop.key("Return")
        check(program.exit_code() == 1, "exit code 1")


if __name__ == "__main__":
    main(case)
