#!/usr/bin/python3
"""Follows docs/adding-a-program.md in a copy of the tree: writes each file the
page shows (a line "File `PATH`:" or "Add to `PATH`:" before a fenced block),
configures the copy, builds only the new program and its widget test, checks
the packages' texts (tests/package/package_texts.py: they name it and count
none of the programs), runs the test, runs the program offscreen with its scripted user and its own script,
lists the programs with ./dev run, and asks the start-up benchmark about it. Fails, saying where, when any step does.

    follow_the_walkthrough.py SOURCE-FOLDER SCRATCH-FOLDER SCRIPTED-USER-MODULE
"""

import os
import re
import shutil
import subprocess
import sys

PAGE = "docs/adding-a-program.md"


def fail(what):
    print(f"FAILED: {what}", file=sys.stderr)
    sys.exit(1)


def files_of_the_page(text):
    """(path, mode, content) of each block the page asks to write ("w") or to
    add to the end of a file ("a"), in the page's order."""
    found = []
    lines = text.split("\n")
    for number, line in enumerate(lines):
        match = re.fullmatch(r"(File|Add to) `([^`]+)`:", line)
        if not match:
            continue
        if not lines[number + 1].startswith("```"):
            fail(f"{PAGE}:{number + 1}: no fenced block after {line!r}")
        end = lines.index("```", number + 2)
        found.append((match.group(2), "w" if match.group(1) == "File" else "a",
                      "\n".join(lines[number + 2:end]) + "\n"))
    return found


def run(command, what, **options):
    result = subprocess.run(command, capture_output=True, text=True, **options)
    if result.returncode != 0:
        print(result.stdout[-4000:], result.stderr[-4000:], sep="\n", file=sys.stderr)
        fail(f"{what}: {' '.join(command)} ended with {result.returncode}")
    return result


def main():
    source, scratch, scripted_user = sys.argv[1:4]
    tree = os.path.join(scratch, "tree")
    shutil.rmtree(scratch, ignore_errors=True)
    # The sources as they stand, without build trees or the repository.
    shutil.copytree(source, tree, symlinks=True,
                    ignore=lambda folder, names: [n for n in names if folder == source and
                                                  (n.startswith("build") or n == ".git")])
    with open(os.path.join(tree, PAGE)) as f:
        blocks = files_of_the_page(f.read())
    written = [path for path, *_ in blocks]
    for path, mode, content in blocks:
        target = os.path.join(tree, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, mode) as f:
            f.write(content)
    programs = [p for p in written if p.endswith("/main.cpp")]
    if len(programs) != 1 or "programs" not in written:
        fail(f"{PAGE} writes no program folder or no line of the list: {written}")
    name = programs[0].split("/")[0]
    print(f"{PAGE}: {len(blocks)} files written or added to, for {name}")

    # ./dev run lists it with what its line says.
    listing = run(["/bin/bash", os.path.join(tree, "dev"), "run"], "listing the programs").stdout
    if not re.search(rf"^  {name} +\S", listing, re.M):
        fail(f"./dev run does not list {name}:\n{listing}")

    # Configured as ./dev test does, without optimisation; only the new program,
    # its widget test and what they need are built.
    build = os.path.join(tree, "build")
    run(["cmake", "-S", tree, "-B", build, "-G", "Ninja", "-DBUILD_TESTING=ON",
         "-DCMAKE_BUILD_TYPE=", "-DPython3_EXECUTABLE=/usr/bin/python3"], "configuring the copy")
    run(["cmake", "--build", build, "-j4", "--target", name, f"{name}_test"], f"building {name}")
    # The packages' texts name it and count nothing.
    result = run([os.path.join(tree, "tests", "package", "package_texts.py"), tree, build],
                 "the packages' texts")
    print(result.stdout.strip())

    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8",
                       XDG_RUNTIME_DIR=scratch)
    os.chmod(scratch, 0o700)
    result = run([os.path.join(build, name, f"{name}_test")], f"{name}'s widget test", env=environment)
    print(f"{name}_test: {result.stdout.strip().splitlines()[-1]}")

    # The program as a process: its script, from its folder, and what it reads.
    with open(os.path.join(tree, name, "tests", "scripted_run.txt")) as f:
        lines = [line for line in f.read().split("\n") if not line.startswith("#")]
    script, wanted = lines[0], "\n".join(lines[1:])
    result = run([os.path.join(build, name, name)], f"{name} with its scripted user", timeout=60,
                 env=dict(environment, LD_PRELOAD=scripted_user, SCRIPTED_USER=script))
    if result.stdout != wanted:
        fail(f"{name} showed {result.stdout!r}, its script wants {wanted!r}")
    print(f"{name}: {result.stdout.strip()!r}, exit code 0")

    # Without a twin, the start-up benchmark names it as unmeasured.
    result = run([os.path.join(tree, "bench", "startup.py"), build, name, "--paints-only"],
                 "the start-up benchmark")
    if f"{name}: unmeasured" not in result.stdout:
        fail(f"the start-up benchmark does not report {name} as unmeasured:\n{result.stdout}")
    print(result.stdout.strip())
    shutil.rmtree(scratch)


if __name__ == "__main__":
    main()
