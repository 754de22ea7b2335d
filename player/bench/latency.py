#!/usr/bin/python3
"""How long a listener waits, and what a busy machine does to the music,
measured at a sound server: the project's player against the synthesizer's own
command-line player, in one run.

A private PulseAudio server with a null sink stands for the sound card; parec
records the sink's monitor, and each sample is stamped with the time at which
the sink played it (Monitor says how).

Latency. Each run starts a player on the same piece with the same sound font
("Play", the moment the process is started), waits for sound, lets it play, and
sends SIGTERM ("Stop", what a link does to its player). Measured:

  first sound  Play -> the first sample above the threshold heard at the sink;
  silence      Stop -> the last sample above it (0 when nothing more came);
  process end  Stop -> the player's end;
  CPU          the player's user and system time while it ran, as a share of
               one core (from /proc/PID/stat, read just before Stop).

The two players are started by turns, each first in every other run, so that a
change of load on a shared machine falls on both alike. Printed: each figure's
median, interquartile range, fastest and slowest run. For each player's slowest
start, where the time went: for midiplayer, the time until it reported that the
piece plays (its --report-fd, as musicplay starts it), which comes once it has
read the file and the sound font and opened the sound output; for both, the lag of the recording then, which the figures leave out (a
recorder held up on a busy machine would make a sound seem late by as much).
The recording path's own delay (parec's buffering, a few milliseconds) is in
both players' figures alike.

Under load. Each player plays the piece for a while with three busy processes
on the core it is held to, and with no real-time scheduling (as on an ordinary
desktop, where a user has no real-time rights); the server and the recorder run
on the other cores. Counted: the gaps in the music, runs of at least 2 ms of
digital silence at the sink between the first sound and Stop (a player that
falls behind leaves the server nothing to play), their number, the longest and
their total. By turns, as above, with the peer both with its own defaults and
with midiplayer's buffer.

Pieces. Canyon.mid, the stored piece, and a file of notes made for the run
(memory.py's: 16 tracks of notes of 3 bytes, 15 MB by default), where reading
the file is most of the wait: both players read every event before the first
sound. Each piece has its own table; the runs under load play Canyon.mid.

  midiplayer   started as the music-piece player starts it: "midiplayer FILE",
               with MIDIPLAYER_AUDIO_DRIVER=pulseaudio and MIDIPLAYER_SOUNDFONT;
  fluidsynth   "fluidsynth -q -n -i -a pulseaudio SOUNDFONT FILE".

usage: latency.py MIDIPLAYER [--runs N] [--play SECONDS] [--load-rounds N]
                  [--load-seconds SECONDS] [--piece FILE] [--notes MB] [--soundfont FILE]
"""

import argparse
import array
import ctypes
import os
import re
import resource
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from memory import notes_file  # noqa: E402

RATE = 44100
CHANNELS = 2
THRESHOLD = 33  # about 1/1000 of full scale (-60 dBFS): below it counts as silence
GAP_FRAMES = RATE * 2 // 1000  # digital silence of 2 ms or more inside the music is a gap
BUSY_PROCESSES = 3
HERE = os.path.dirname(os.path.abspath(__file__))
PIECE = os.path.join(HERE, "..", "..", "drive_c", "WINDOWS", "MEDIA", "Canyon.mid")
SOUNDFONT = "/usr/share/sounds/sf2/default-GM.sf2"
# midiplayer's own buffer, as FluidPlayback::OpenAudio sets it, for the peer under load.
PLAYER_BUFFER = ["-o", "audio.period-size=1024", "-o", "audio.periods=2"]


class Monitor:
    """Records the null sink's monitor and remembers when sound was played: for
    each block, the time at which its first and its last loud sample were heard.
    While capturing, it also keeps the blocks themselves.

    The sink plays its samples at their rate whatever the load, but a block may
    reach this reader late, when parec or the reader waits for a processor on a
    busy machine. A block's lag is how much later it came than the earliest
    block so far, counted by the samples before each; a sample's time is its
    block's arrival less the lag and less the samples after it in the block."""

    def __init__(self, env):
        self.process = subprocess.Popen(
            ["parec", "-d", "out.monitor", "--raw", "--format=s16le", f"--rate={RATE}",
             f"--channels={CHANNELS}", "--latency-msec=5"],
            env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.lock = threading.Lock()
        self.loud = []  # (time of the first loud sample, time of the last, lag) of each loud block
        self.frames = 0  # heard so far
        self.earliest = None  # the least arrival time less the time of the frames before it
        self.kept = None  # (arrival time, samples) of each block while capturing
        self.started = threading.Event()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        pending = b""
        while True:
            block = os.read(self.process.stdout.fileno(), 4096)
            arrived = time.perf_counter()
            if not block:
                return
            self.started.set()
            block = pending + block
            whole = len(block) - len(block) % (2 * CHANNELS)
            pending = block[whole:]
            samples = array.array("h", block[:whole])
            loud = [i for i, s in enumerate(samples) if s > THRESHOLD or s < -THRESHOLD]
            self.frames += len(samples) // CHANNELS
            start = arrived - self.frames / RATE
            self.earliest = start if self.earliest is None else min(self.earliest, start)
            lag = start - self.earliest
            with self.lock:
                if self.kept is not None:
                    self.kept.append((arrived, block[:whole]))
                if loud:
                    frames = len(samples) // CHANNELS
                    first = loud[0] // CHANNELS
                    last = loud[-1] // CHANNELS
                    played = arrived - lag
                    self.loud.append((played - (frames - first) / RATE, played - (frames - 1 - last) / RATE, lag))

    def first_sound_after(self, moment):
        """When the first loud sample after moment was heard, and its block's lag."""
        with self.lock:
            return next(((first, lag) for first, _, lag in self.loud if first >= moment), (None, None))

    def last_sound(self):
        with self.lock:
            return self.loud[-1][1] if self.loud else None

    def capture(self):
        with self.lock:
            self.kept = []

    def captured(self):
        with self.lock:
            kept, self.kept = self.kept, None
        return kept

    def stop(self):
        self.process.terminate()
        self.process.wait()


def cpu_seconds(pid):
    """User and system time of a running process, in seconds."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def one_run(command, env, monitor, play_seconds, reports):
    """First sound, silence and process end in milliseconds, CPU as a share of a
    core, the milliseconds until the player reported that the piece plays (None
    for a player that reports nothing), and the recording's lag at the first
    sound in milliseconds."""
    report_read, report_write = os.pipe() if reports else (None, None)
    if reports:
        command = [command[0], f"--report-fd={report_write}"] + command[1:]
    play = time.perf_counter()
    player = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              pass_fds=(report_write,) if reports else ())
    if reports:
        os.close(report_write)
    heard = reported = lag = None
    received = b""
    # The report may come after the first sound, and the player must find the
    # pipe open when it writes it. Line breaks alone before it tell of progress.
    while (heard is None or reports and reported is None) and time.perf_counter() - play < 10:
        if player.poll() is not None:
            sys.exit(f"{command[0]} ended with {player.returncode} before any sound")
        if reports and reported is None:
            if select.select([report_read], [], [], 0.001)[0]:
                received = (received + os.read(report_read, 1)).lstrip(b"\n")
                if len(received) == 9:
                    reported = time.perf_counter()
                    if received != b"00000000\n":
                        sys.exit(f"{command[0]} reported a failure")
        else:
            time.sleep(0.001)
        if heard is None:
            heard, lag = monitor.first_sound_after(play)
    if reports:
        os.close(report_read)
    if heard is None or reports and reported is None:
        player.kill()
        sys.exit(f"{command[0]}: no sound or no report within 10 s")
    time.sleep(play_seconds)
    cpu = cpu_seconds(player.pid)
    stop = time.perf_counter()
    player.send_signal(signal.SIGTERM)
    player.wait()
    ended = time.perf_counter()
    time.sleep(0.5)  # anything still on its way to the sink arrives
    last = monitor.last_sound()
    silence = max(0.0, last - stop) if last is not None else 0.0
    if player.returncode not in (0, -signal.SIGTERM):
        sys.exit(f"{command[0]} ended with {player.returncode} on SIGTERM")
    report = (reported - play) * 1000 if reported is not None else None
    return (heard - play) * 1000, silence * 1000, (ended - stop) * 1000, cpu / (stop - play), report, lag * 1000


def gaps(blocks, stop):
    """The gaps in the music of the blocks heard before stop, from its first
    loud sample on: their number, the longest and their total, in milliseconds."""
    sound = b"".join(samples for arrived, samples in blocks if arrived <= stop)
    samples = array.array("h", sound)
    first = next((i for i, s in enumerate(samples) if s > THRESHOLD or s < -THRESHOLD), len(samples))
    music = sound[first // CHANNELS * 2 * CHANNELS:]
    frame = 2 * CHANNELS
    lengths = []
    for run in re.finditer(rb"\x00{%d,}" % (GAP_FRAMES * frame), music):
        # Whole frames only: a run of zero bytes may begin or end inside one.
        frames = (run.end() // frame) - (run.start() + frame - 1) // frame
        if frames >= GAP_FRAMES:
            lengths.append(frames * 1000 / RATE)
    return len(lengths), max(lengths, default=0.0), sum(lengths)


LIBC = ctypes.CDLL(None, use_errno=True)
PR_CAPBSET_DROP = 24
CAP_SYS_NICE = 23


def busy_and_without_real_time(core):
    """For a child, before it runs its program: held to core, with no right to
    real-time scheduling. Root has that right through CAP_SYS_NICE whatever its
    limit, so root gives the capability up for good."""
    os.sched_setaffinity(0, {core})
    resource.setrlimit(resource.RLIMIT_RTPRIO, (0, 0))
    if os.geteuid() == 0 and LIBC.prctl(PR_CAPBSET_DROP, CAP_SYS_NICE, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "cannot give up CAP_SYS_NICE")


def real_time_threads(pid):
    """How many threads of a running process have a real-time scheduling policy."""
    count = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/stat") as stat:
                policy = int(stat.read().rsplit(")", 1)[1].split()[38])
        except (OSError, IndexError, ValueError):
            continue
        count += policy != 0  # SCHED_OTHER
    return count


def hold_to(pid, cores):
    """Holds every thread of a running process to cores."""
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            os.sched_setaffinity(int(task), cores)
        except OSError:
            pass  # a thread that has just ended


def loaded_run(command, env, monitor, seconds, core):
    """Plays for seconds beside busy processes on one core: the gaps (number,
    longest, total in milliseconds)."""
    busy = [subprocess.Popen(["sh", "-c", "while :; do :; done"], preexec_fn=lambda: os.sched_setaffinity(0, {core}))
            for _ in range(BUSY_PROCESSES)]
    try:
        monitor.capture()
        player = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  preexec_fn=lambda: busy_and_without_real_time(core))
        time.sleep(seconds)
        if player.poll() is not None:
            sys.exit(f"{command[0]} ended with {player.returncode} under load")
        if real_time_threads(player.pid):
            sys.exit(f"{command[0]} runs with real-time scheduling under load")
        stop = time.perf_counter()
        player.send_signal(signal.SIGTERM)
        player.wait()
    finally:
        for process in busy:
            process.kill()
            process.wait()
    time.sleep(0.3)
    return gaps(monitor.captured(), stop)


def start_sound_server(folder):
    env = dict(os.environ, HOME=folder, XDG_RUNTIME_DIR=os.path.join(folder, "runtime"))
    os.mkdir(env["XDG_RUNTIME_DIR"], 0o700)
    socket = os.path.join(folder, "pulse.sock")
    server = subprocess.Popen(
        ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
         "-L", f"module-native-protocol-unix socket={socket} auth-anonymous=1",
         "-L", f"module-null-sink sink_name=out rate={RATE}"],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists(socket):
            break
        time.sleep(0.1)
    else:
        server.kill()
        sys.exit("the PulseAudio server did not start")
    env["PULSE_SERVER"] = "unix:" + socket
    return server, env


def spread(values):
    """Median, interquartile range, least and greatest."""
    q = statistics.quantiles(values, n=4, method="inclusive") if len(values) > 1 else [values[0]] * 3
    return statistics.median(values), q[0], q[2], min(values), max(values)


def print_rows(rows, results, players, extremes):
    print(f"{'':12} {'':12} {'median':>8} {'IQR':>15} {extremes[0]:>8} {extremes[1]:>8}")
    for index, (name, unit, scale) in enumerate(rows):
        for player in players:
            median, q1, q3, low, high = (v * scale for v in spread([r[index] for r in results[player]]))
            print(f"{name if player == players[0] else '':12} {player:12} {median:8.1f} "
                  f"{f'{q1:.1f}-{q3:.1f}':>15} {low:8.1f} {high:8.1f}  {unit}")


def print_latency(results, players):
    rows = [("first sound", "ms", 1), ("silence", "ms", 1), ("process end", "ms", 1), ("CPU", "%", 100)]
    print_rows(rows, results, players, ("fastest", "slowest"))
    ours, peer = players
    ratio = statistics.median(r[0] for r in results[ours]) / statistics.median(r[0] for r in results[peer])
    # The two players of one round met about the same load, so the ratios round
    # by round show how far the comparison itself can be trusted.
    _, q1, q3, _, _ = spread([a[0] / b[0] for a, b in zip(results[ours], results[peer])])
    print(f"first sound, {ours} over {peer}: {ratio:.2f} (IQR of the rounds' ratios {q1:.2f}-{q3:.2f})")
    for player in players:
        first, _, _, _, report, lag = max(results[player], key=lambda r: r[0])
        until = f", {report:.1f} ms of it until the player reported that the piece plays" if report is not None else ""
        print(f"{player}'s slowest start: {first:.1f} ms{until}; the recording's lag then {lag:.1f} ms")


def print_load(results, players):
    rows = [("gaps", "", 1), ("longest gap", "ms", 1), ("gaps in all", "ms", 1)]
    print_rows(rows, results, players, ("least", "most"))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("midiplayer")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--play", type=float, default=1.5, help="seconds of sound before Stop")
    parser.add_argument("--load-rounds", type=int, default=2, help="rounds under load; 0 leaves them out")
    parser.add_argument("--load-seconds", type=float, default=10, help="seconds each player plays under load")
    parser.add_argument("--piece", default=PIECE, help="the piece played, also under load")
    parser.add_argument("--notes", type=float, default=15, help="MB of the file of notes; 0 leaves it out")
    parser.add_argument("--soundfont", default=SOUNDFONT)
    args = parser.parse_args()
    piece, soundfont = os.path.abspath(args.piece), os.path.abspath(args.soundfont)
    fluidsynth = shutil.which("fluidsynth") or sys.exit("fluidsynth is not installed")
    peer = [fluidsynth, "-q", "-n", "-i", "-a", "pulseaudio"]

    with tempfile.TemporaryDirectory() as folder:
        pieces = {os.path.basename(piece): piece}
        if args.notes:
            notes = os.path.join(folder, f"notes-{args.notes:g}MB.mid")
            notes_file(notes, int(args.notes * 1000 * 1000))
            pieces[f"{args.notes:g} MB of notes"] = notes
        server, env = start_sound_server(folder)
        monitor = Monitor(env)
        try:
            if not monitor.started.wait(10):
                sys.exit("parec recorded nothing")
            ours = dict(env, MIDIPLAYER_AUDIO_DRIVER="pulseaudio", MIDIPLAYER_SOUNDFONT=soundfont)
            latency = {}
            for title, path in pieces.items():
                commands = {
                    "midiplayer": ([os.path.abspath(args.midiplayer), path], ours),
                    "fluidsynth": (peer + [soundfont, path], env),
                }
                latency[title] = {name: [] for name in commands}
                for run in range(args.runs):
                    # Each player goes first in every other run.
                    order = list(commands) if run % 2 == 0 else list(reversed(commands))
                    for name in order:
                        command, player_env = commands[name]
                        results = latency[title][name]
                        results.append(one_run(command, player_env, monitor, args.play, name == "midiplayer"))
                        first, silence, end, cpu, _, _ = results[-1]
                        print(f"{title}, run {run + 1:2} {name:10}: first sound {first:6.1f} ms, silence "
                              f"{silence:5.1f} ms, process end {end:5.1f} ms, CPU {cpu * 100:4.1f} %", flush=True)

            commands = {
                "midiplayer": ([os.path.abspath(args.midiplayer), piece], ours),
                "fluidsynth": (peer + [soundfont, piece], env),
                "fluidsynth-b": (peer + PLAYER_BUFFER + [soundfont, piece], env),
            }
            loaded = {name: [] for name in commands}
            cores = sorted(os.sched_getaffinity(0))
            core, others = cores[-1], set(cores[:-1] or cores)
            if args.load_rounds:
                for pid in (server.pid, monitor.process.pid, os.getpid()):
                    hold_to(pid, others)
            for run in range(args.load_rounds):
                order = list(commands) if run % 2 == 0 else list(reversed(commands))
                for name in order:
                    command, player_env = commands[name]
                    loaded[name].append(loaded_run(command, player_env, monitor, args.load_seconds, core))
                    count, longest, total = loaded[name][-1]
                    print(f"loaded run {run + 1:2} {name:12}: {count:4} gaps, the longest {longest:5.1f} ms, "
                          f"{total:6.1f} ms in all", flush=True)
        finally:
            monitor.stop()
            server.terminate()
            server.wait()
    for title, results in latency.items():
        print()
        print(f"{args.runs} runs each, by turns; {title}, {os.path.basename(os.path.realpath(soundfont))}")
        print_latency(results, ["midiplayer", "fluidsynth"])
    if args.load_rounds:
        print()
        print(f"{args.load_rounds} runs each under load, by turns: {args.load_seconds:g} s of the piece with "
              f"{BUSY_PROCESSES} busy processes on core {core}, no real-time scheduling; "
              f"fluidsynth-b has midiplayer's buffer ({' '.join(PLAYER_BUFFER)})")
        print_load(loaded, list(commands))


if __name__ == "__main__":
    main()
