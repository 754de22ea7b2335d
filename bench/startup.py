#!/usr/bin/python3
"""Start-up cost of each program against a bare Qt window, measured in one run.

For each program and for the baseline (bench_baseline: a window with one line
edit), on Qt's offscreen platform, until the first paint of the main window
(libfirst_paint_stop.so, preloaded, ends the process there):
  - instructions executed, counted by valgrind's callgrind (repeatable to 0.5 %);
  - wall time, the median of many runs;
  - peak resident memory.
Each is printed with its ratio to the baseline, beside the goal for it; the
baseline is started by turns with each program and printed above it.

usage: startup.py BUILD_DIR [RUNS]
"""

import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

PROGRAMS = ["tempconv", "numsys", "projectile", "musicplay"]
# Goals as ratios to the baseline: instructions and time, then peak memory.
GOALS = {"tempconv": (1.15, 1.10), "numsys": (1.15, 1.10), "projectile": (1.15, 1.10),
         "musicplay": (1.30, 1.10)}


def environment(build, runtime_dir):
    env = {
        "PATH": "/usr/bin:/bin",
        "HOME": runtime_dir,
        "LANG": "el_GR.UTF-8",
        "XDG_RUNTIME_DIR": runtime_dir,
        "QT_QPA_PLATFORM": "offscreen",
        "LD_PRELOAD": os.path.join(build, "bench", "libfirst_paint_stop.so"),
    }
    return env


def instructions(executable, env):
    result = subprocess.run(
        ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", executable],
        env=env, capture_output=True, text=True, check=True)
    match = re.search(r"Collected : (\d+)", result.stderr)
    if not match:
        sys.exit("callgrind printed no count for " + executable + ":\n" + result.stderr)
    return int(match.group(1))


def one_run(executable, env):
    """Wall time in seconds and peak resident memory in KiB of one start."""
    start = time.perf_counter()
    process = subprocess.Popen([executable], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(executable + " did not reach its first paint")
    return elapsed, usage.ru_maxrss


def measure(executable, baseline, env, runs):
    """The program's counts, and its times and memory beside the baseline's. The
    two are started by turns, so that a change of load on a shared machine falls
    on both alike."""
    one_run(executable, env)  # warm the file and font caches
    samples, base_samples = [], []
    for _ in range(runs):
        base_samples.append(one_run(baseline, env))
        samples.append(one_run(executable, env))
    def summary(executable, samples):
        return {
            "instructions": instructions(executable, env),
            "time": statistics.median(s[0] for s in samples),
            "memory": statistics.median(s[1] for s in samples),
        }
    return summary(executable, samples), summary(baseline, base_samples)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) == 3 else 21
    with tempfile.TemporaryDirectory() as runtime_dir:
        env = environment(build, runtime_dir)
        baseline = os.path.join(build, "bench", "bench_baseline")
        print(f"{'':12} {'instructions':>14} {'ratio':>6} {'time ms':>8} {'ratio':>6} "
              f"{'memory KiB':>10} {'ratio':>6}   goal")
        row = "{:12} {:>14,} {:>6} {:>8.1f} {:>6} {:>10,} {:>6}   {}"
        rows = []
        for program in PROGRAMS:
            executable = os.path.join(build, program, program)
            if not os.path.exists(executable):
                continue
            m, base = measure(executable, baseline, env, runs)
            ratio = {k: m[k] / base[k] for k in m}
            goal = GOALS[program]
            verdict = "met" if (ratio["instructions"] <= goal[0] and ratio["time"] <= goal[0]
                                and ratio["memory"] <= goal[1]) else "missed"
            print(row.format("  baseline", base["instructions"], "1.00", base["time"] * 1000,
                             "1.00", base["memory"], "1.00", ""))
            rows.append(program)
            print(row.format(program, m["instructions"], f"{ratio['instructions']:.2f}",
                             m["time"] * 1000, f"{ratio['time']:.2f}", m["memory"],
                             f"{ratio['memory']:.2f}",
                             f"{goal[0]:.2f}/{goal[1]:.2f} {verdict}"))
        print()
        print("stripped size of each executable:")
        for program in rows:
            print(f"  {program:12} {stripped_size(os.path.join(build, program, program)):>10,} bytes")


def stripped_size(executable):
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, "stripped")
        subprocess.run(["strip", "-o", copy, executable], check=True)
        return os.path.getsize(copy)


if __name__ == "__main__":
    main()
