#!/usr/bin/python3
"""Start-up cost of each program against its twin, measured in one run.

A program's twin (bench/twins/) is its window written by hand in plain Qt: the
same controls, texts, fonts, colours, style, places, title and icon, with no
form description and no platform of ours. Both are started on Qt's offscreen
platform and end at the first paint of their window (libfirst_paint_stop.so,
preloaded). For each pair:

  1. both first paints are written to PNG files and compared pixel by pixel
     (ImageMagick's compare); a single differing pixel means the twin is not the
     program's floor, and the pair fails whatever its figures;
  2. instructions executed to the first paint, counted by valgrind's callgrind;
  3. peak resident memory and wall time of many starts.
Program and twin are started by turns, so that a change of load on a shared
machine falls on both alike. Each figure is the median with its spread (min-max
of the starts); each ratio is program over twin, with the interquartile range
of the ratios of the starts taken in turn. The goal: the form description and
the platform, in plain code, cost at most 1.05 times the twin's instructions and
peak memory. Wall time is shown, with no goal: on a shared machine it drifts far
more than 5 %.

usage: bench/startup.py BUILD_DIR [--runs N] [--callgrind-runs N] [--keep DIR] [--paints-only] [PROGRAM...]
  --keep DIR     keeps the first paints and the callgrind profiles in DIR, for
                 callgrind_annotate
  --paints-only  only compares the first paints (a test runs this)
Exit code 1 when any pair misses a goal or paints differently.
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def listed_programs():
    """The programs of the list at the top of the tree, in its order."""
    with open(os.path.join(SOURCE, "programs")) as f:
        return [line.split()[0] for line in f if line.strip() and not line.startswith("#")]


GOAL = 1.05  # instructions and peak memory, as a ratio to the twin


def environment(build, runtime_dir):
    env = {
        "PATH": "/usr/bin:/bin",
        "HOME": runtime_dir,
        "LANG": "el_GR.UTF-8",
        "XDG_RUNTIME_DIR": runtime_dir,
        "QT_QPA_PLATFORM": "offscreen",
        "LD_PRELOAD": os.path.join(build, "bench", "libfirst_paint_stop.so"),
    }
    # In a tree built with the sanitizers, their runtime needs its options: the
    # preloaded library comes before it in the list of libraries.
    for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
        if name in os.environ:
            env[name] = os.environ[name]
    return env


def first_paint(executable, env, png):
    """Writes the window's first paint to png."""
    result = subprocess.run([executable], env=dict(env, FIRST_PAINT_PNG=png),
                            capture_output=True, text=True)
    if result.returncode != 0 or not os.path.exists(png):
        sys.exit(f"{executable} wrote no first paint (exit {result.returncode}):\n{result.stderr}")


def differing_pixels(png, twin_png, difference_png):
    """The number of pixels that differ, or None when the sizes differ."""
    result = subprocess.run(["compare", "-metric", "AE", png, twin_png, difference_png],
                            capture_output=True, text=True)
    match = re.match(r"\s*(\d+)", result.stderr)
    if result.returncode == 2 or not match:
        return None
    return int(match.group(1))


def instructions(executable, env, profile):
    result = subprocess.run(
        ["valgrind", "--tool=callgrind", f"--callgrind-out-file={profile}", executable],
        env=env, capture_output=True, text=True)
    match = re.search(r"Collected : (\d+)", result.stderr)
    if result.returncode != 0 or not match:
        sys.exit("callgrind printed no count for " + executable + ":\n" + result.stderr)
    return int(match.group(1))


def one_start(executable, env):
    """Wall time in seconds and peak resident memory in KiB of one start."""
    start = time.perf_counter()
    process = subprocess.Popen([executable], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(executable + " did not reach its first paint")
    return elapsed, usage.ru_maxrss


def quartiles(values):
    if len(values) < 2:
        return values[0], values[0]
    q = statistics.quantiles(values, n=4, method="inclusive")
    return q[0], q[2]


class Figure:
    """One measure of a pair: the program's and the twin's samples, taken in turn."""

    def __init__(self, name, unit, scale, goal):
        self.name, self.unit, self.scale, self.goal = name, unit, scale, goal
        self.program, self.twin = [], []

    def add(self, program, twin):
        self.program.append(program)
        self.twin.append(twin)

    def ratio(self):
        return statistics.median(self.program) / statistics.median(self.twin)

    def ratio_spread(self):
        return quartiles([p / t for p, t in zip(self.program, self.twin)])

    def met(self):
        return self.goal is None or self.ratio() <= self.goal

    def describe(self, samples):
        fmt = "{:,.1f}" if self.scale != 1 else "{:,.0f}"
        median, low, high = (fmt.format(v / self.scale) for v in
                             (statistics.median(samples), min(samples), max(samples)))
        return f"{median} {self.unit} ({low}-{high})"

    def row(self):
        low, high = self.ratio_spread()
        goal = f"<= {self.goal:.2f}" if self.goal else "none"
        verdict = ("met" if self.met() else "MISSED") if self.goal else ""
        return (f"  {self.name:13} {self.describe(self.program):>30} {self.describe(self.twin):>30}"
                f" {self.ratio():6.3f}  {low:.3f}-{high:.3f}  {goal:>7}  {verdict}")


def compare_paints(program, executable, twin, env, keep):
    png, twin_png = (os.path.join(keep, f"{name}-first-paint.png") for name in (program, program + "_twin"))
    first_paint(executable, env, png)
    first_paint(twin, env, twin_png)
    return differing_pixels(png, twin_png, os.path.join(keep, f"{program}-difference.png"))


def measure_pair(program, executable, twin, env, args, keep):
    differing = compare_paints(program, executable, twin, env, keep)

    counted = Figure("instructions", "M", 1e6, GOAL)
    for run in range(args.callgrind_runs):
        counted.add(instructions(executable, env, os.path.join(keep, f"callgrind.{program}.{run}")),
                    instructions(twin, env, os.path.join(keep, f"callgrind.{program}_twin.{run}")))

    memory = Figure("peak memory", "KiB", 1, GOAL)
    wall = Figure("wall time", "ms", 1e-3, None)
    one_start(executable, env)  # warms the file and font caches for both
    one_start(twin, env)
    for run in range(args.runs):
        # Each goes first in every other round.
        if run % 2 == 0:
            program_time, program_memory = one_start(executable, env)
            twin_time, twin_memory = one_start(twin, env)
        else:
            twin_time, twin_memory = one_start(twin, env)
            program_time, program_memory = one_start(executable, env)
        memory.add(program_memory, twin_memory)
        wall.add(program_time, twin_time)
    return differing, [counted, memory, wall]


def describe_paints(differing):
    if differing is None:
        return "first paints of different sizes"
    if differing == 0:
        return "first paints identical"
    return f"first paints differ in {differing} pixels"


def print_pair(program, differing, figures):
    print(f"{program} against {program}_twin: {describe_paints(differing)}")
    print(f"  {'':13} {'program: median (min-max)':>30} {'twin: median (min-max)':>30}"
          f" {'ratio':>6}  {'ratio IQR':>11}  {'goal':>7}  verdict")
    for figure in figures:
        print(figure.row())
    print()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter,
                                     usage="%(prog)s BUILD_DIR [options] [PROGRAM...]")
    parser.add_argument("build", metavar="BUILD_DIR")
    parser.add_argument("programs", metavar="PROGRAM", nargs="*", default=listed_programs())
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--callgrind-runs", type=int, default=3)
    parser.add_argument("--keep")
    parser.add_argument("--paints-only", action="store_true")
    # The options may come before, between or after the names, as the usage shows.
    args = parser.parse_intermixed_args()
    build = os.path.abspath(args.build)

    summary = []
    with tempfile.TemporaryDirectory() as runtime_dir, tempfile.TemporaryDirectory() as scratch:
        keep = os.path.abspath(args.keep) if args.keep else scratch
        os.makedirs(keep, exist_ok=True)
        env = environment(build, runtime_dir)
        for program in args.programs:
            executable = os.path.join(build, program, program)
            twin = os.path.join(build, "bench", program + "_twin")
            # A program without a twin has no floor to be measured against.
            if not os.path.exists(os.path.join(SOURCE, "bench", "twins", program + ".cpp")):
                print(f"{program}: unmeasured, it has no twin (bench/twins/{program}.cpp)", flush=True)
                summary.append((program, None, None, True))
                continue
            if not (os.path.exists(executable) and os.path.exists(twin)):
                sys.exit(f"{executable} or {twin} is not built")
            if args.paints_only:
                differing = compare_paints(program, executable, twin, env, keep)
                print(f"{program}: {describe_paints(differing)}", flush=True)
                summary.append((program, differing, [], differing == 0))
                continue
            differing, figures = measure_pair(program, executable, twin, env, args, keep)
            print_pair(program, differing, figures)
            good = differing == 0 and all(figure.met() for figure in figures)
            summary.append((program, differing, figures, good))

    if not args.paints_only:
        print_summary(summary, build)
    return 0 if all(good for *_, good in summary) else 1


def print_summary(summary, build):
    print(f"{'program':12} {'twin':16} {'pixels':>8} {'instructions':>12} {'memory':>8} {'time':>6}  verdict")
    for program, differing, figures, good in summary:
        if figures is None:
            print(f"{program:12} {'(none)':16} {'':>8} {'':>12} {'':>8} {'':>6}  unmeasured")
            continue
        pixels = "size" if differing is None else str(differing)
        ratios = [f"{figure.ratio():.3f}" for figure in figures]
        print(f"{program:12} {program + '_twin':16} {pixels:>8} {ratios[0]:>12} {ratios[1]:>8} {ratios[2]:>6}"
              f"  {'met' if good else 'MISSED'}")
    print(f"(pixels: how many differ between the first paints; ratios: program over twin;"
          f" goal: 0 pixels, instructions and memory <= {GOAL:.2f})")
    print()
    print("stripped size of each executable:")
    for program, _, figures, _ in summary:
        if figures is None:
            continue
        print(f"  {program:12} {stripped_size(os.path.join(build, program, program)):>10,} bytes")


def stripped_size(executable):
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, "stripped")
        subprocess.run(["strip", "-o", copy, executable], check=True)
        return os.path.getsize(copy)


if __name__ == "__main__":
    sys.exit(main())
