#!/usr/bin/python3
"""How long a listener waits, measured at a sound server: the project's player
against the synthesizer's own command-line player, in one run.

A private PulseAudio server with a null sink stands for the sound card; parec
records the sink's monitor and every block of samples is stamped as it arrives.
Each run starts a player on the same piece with the same sound font ("Play",
the moment the process is started), waits for sound, lets it play, and sends
SIGTERM ("Stop", what a link does to its player). Measured:

  first sound  Play -> the first sample above the threshold heard at the sink;
  silence      Stop -> the last sample above it (0 when nothing more came);
  CPU          the player's user and system time while it ran, as a share of
               one core (from /proc/PID/stat, read just before Stop).

The two players are started by turns, each first in every other run, so that a change of load on a shared
machine falls on both alike. Printed: each figure's median with its spread
(min-max and interquartile range). The recording path's own delay (parec's
buffering, a few milliseconds) is in both players' figures alike.

  midiplayer   started as the music-piece player starts it: "midiplayer FILE",
               with MIDIPLAYER_AUDIO_DRIVER=pulseaudio and MIDIPLAYER_SOUNDFONT;
  fluidsynth   "fluidsynth -q -n -i -a pulseaudio SOUNDFONT FILE".

usage: latency.py MIDIPLAYER [--runs N] [--play SECONDS] [--piece FILE] [--soundfont FILE]
"""

import argparse
import array
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

RATE = 44100
CHANNELS = 2
THRESHOLD = 33  # about 1/1000 of full scale (-60 dBFS): below it counts as silence
HERE = os.path.dirname(os.path.abspath(__file__))
PIECE = os.path.join(HERE, "..", "..", "drive_c", "WINDOWS", "MEDIA", "Canyon.mid")
SOUNDFONT = "/usr/share/sounds/sf2/default-GM.sf2"


class Monitor:
    """Records the null sink's monitor and remembers when sound arrived: for each
    block, the time at which its first and its last loud sample were heard, from
    the block's arrival time less the samples that followed them in it."""

    def __init__(self, env):
        self.process = subprocess.Popen(
            ["parec", "-d", "out.monitor", "--raw", "--format=s16le", f"--rate={RATE}",
             f"--channels={CHANNELS}", "--latency-msec=5"],
            env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.lock = threading.Lock()
        self.loud = []  # (time of the first loud sample, time of the last) of each block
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
            if loud:
                frames = len(samples) // CHANNELS
                first = loud[0] // CHANNELS
                last = loud[-1] // CHANNELS
                with self.lock:
                    self.loud.append((arrived - (frames - first) / RATE, arrived - (frames - 1 - last) / RATE))

    def first_sound_after(self, moment):
        with self.lock:
            return next((first for first, _ in self.loud if first >= moment), None)

    def last_sound(self):
        with self.lock:
            return self.loud[-1][1] if self.loud else None

    def stop(self):
        self.process.terminate()
        self.process.wait()


def cpu_seconds(pid):
    """User and system time of a running process, in seconds."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def one_run(command, env, monitor, play_seconds):
    """First sound and silence in milliseconds, and CPU as a share of a core."""
    play = time.perf_counter()
    player = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    heard = None
    while heard is None and time.perf_counter() - play < 10:
        if player.poll() is not None:
            sys.exit(f"{command[0]} ended with {player.returncode} before any sound")
        time.sleep(0.001)
        heard = monitor.first_sound_after(play)
    if heard is None:
        player.kill()
        sys.exit(f"{command[0]}: no sound within 10 s")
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
    return (heard - play) * 1000, silence * 1000, (ended - stop) * 1000, cpu / (stop - play)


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
    q = statistics.quantiles(values, n=4, method="inclusive") if len(values) > 1 else [values[0]] * 3
    return statistics.median(values), min(values), max(values), q[0], q[2]


def print_table(results, players):
    print(f"{'':12} {'':12} {'median':>8} {'min-max':>15} {'IQR':>15}")
    units = [("first sound", "ms", 1), ("silence", "ms", 1), ("process end", "ms", 1), ("CPU", "%", 100)]
    for index, (name, unit, scale) in enumerate(units):
        for player in players:
            median, low, high, q1, q3 = (v * scale for v in spread([r[index] for r in results[player]]))
            print(f"{name if player == players[0] else '':12} {player:12} {median:8.1f} "
                  f"{f'{low:.1f}-{high:.1f}':>15} {f'{q1:.1f}-{q3:.1f}':>15}  {unit}")
    ours, peer = players
    ratio = statistics.median(r[0] for r in results[ours]) / statistics.median(r[0] for r in results[peer])
    # The two players of one round met about the same load, so the ratios round
    # by round show how far the comparison itself can be trusted.
    _, _, _, q1, q3 = spread([a[0] / b[0] for a, b in zip(results[ours], results[peer])])
    print(f"first sound, {ours} over {peer}: {ratio:.2f} (IQR of the rounds' ratios {q1:.2f}-{q3:.2f})")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("midiplayer")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--play", type=float, default=1.5, help="seconds of sound before Stop")
    parser.add_argument("--piece", default=PIECE)
    parser.add_argument("--soundfont", default=SOUNDFONT)
    args = parser.parse_args()
    piece, soundfont = os.path.abspath(args.piece), os.path.abspath(args.soundfont)
    fluidsynth = shutil.which("fluidsynth") or sys.exit("fluidsynth is not installed")

    with tempfile.TemporaryDirectory() as folder:
        server, env = start_sound_server(folder)
        monitor = Monitor(env)
        try:
            if not monitor.started.wait(10):
                sys.exit("parec recorded nothing")
            ours = dict(env, MIDIPLAYER_AUDIO_DRIVER="pulseaudio", MIDIPLAYER_SOUNDFONT=soundfont)
            commands = {
                "midiplayer": ([os.path.abspath(args.midiplayer), piece], ours),
                "fluidsynth": ([fluidsynth, "-q", "-n", "-i", "-a", "pulseaudio", soundfont, piece], env),
            }
            results = {name: [] for name in commands}
            for run in range(args.runs):
                # Each player goes first in every other run.
                order = list(commands) if run % 2 == 0 else list(reversed(commands))
                for name in order:
                    command, player_env = commands[name]
                    results[name].append(one_run(command, player_env, monitor, args.play))
                    first, silence, end, cpu = results[name][-1]
                    print(f"run {run + 1:2} {name:10}: first sound {first:6.1f} ms, silence {silence:5.1f} ms, "
                          f"process end {end:5.1f} ms, CPU {cpu * 100:4.1f} %", flush=True)
        finally:
            monitor.stop()
            server.terminate()
            server.wait()
    print()
    print(f"{args.runs} runs each, by turns; {os.path.basename(piece)}, {os.path.basename(os.path.realpath(soundfont))}")
    print_table(results, list(commands))


if __name__ == "__main__":
    main()
