#!/usr/bin/python3
"""What a MIDI file costs in memory while it plays: the project's player against
the synthesizer's own command-line player, on the same files in one run.

The files are made for the run: format-1 files of 16 tracks of short notes (3
bytes an event under running status, as in most music) of the sizes asked for,
and one file of program changes of 2 bytes each, the smallest events there are,
at the player's limit on a file's size (MaxMediaFileSize, 16 MiB). The stored
piece Canyon.mid stands for the usual case.

Each player plays into a WAV file ("file" sound driver) until its peak memory
(VmHWM) has not grown for a second, and is then stopped. Printed: each player's
peak in MB, the ratio of the two, and what each megabyte of the file adds to
the player's peak with the stored piece. Both players keep the synthesizer's
list of the events, about 48 bytes an event; the goal is that the project's
player keeps no more than that: at most 1.02 times the peer's peak on every
file. Exit code 1 when it is missed.

  midiplayer   MIDIPLAYER_AUDIO_DRIVER=file midiplayer FILE
  fluidsynth   fluidsynth -n -i -q -a file -o audio.file.name=... SOUNDFONT FILE

usage: memory.py MIDIPLAYER [--sizes MB,MB,...] [--soundfont FILE]
"""

import argparse
import os
import signal
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PIECE = os.path.join(HERE, "..", "..", "drive_c", "WINDOWS", "MEDIA", "Canyon.mid")
LIMIT = 16 * 1024 * 1024
GOAL = 1.02


def notes_file(path, size, tracks=16):
    per_track = size // tracks
    with open(path, "wb") as out:
        out.write(b"MThd" + struct.pack(">IHHH", 6, 1, tracks, 480))
        for track in range(tracks):
            events = bytearray([0x00, 0x90 | track % 16, 60, 100])
            count = (per_track - 8 - len(events) - 4) // 3
            events += b"".join(bytes([0x01, 60 + i % 12, 100]) for i in range(12)) * (count // 12)
            events += bytes([0x00, 0xFF, 0x2F, 0x00])
            out.write(b"MTrk" + struct.pack(">I", len(events)) + events)


def smallest_events_file(path):
    events = bytearray([0x00, 0xC0, 0x05])
    events += bytes([0x00, 0x05]) * ((LIMIT - 40) // 2)
    events += bytes([0x00, 0xFF, 0x2F, 0x00])
    with open(path, "wb") as out:
        out.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480))
        out.write(b"MTrk" + struct.pack(">I", len(events)) + events)


def peak_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def peak_mb(command, env):
    """Starts command, waits until its peak memory has settled, stops it."""
    player = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    peak, settled_at = 0, time.monotonic()
    while time.monotonic() - settled_at < 1.0 and player.poll() is None:
        time.sleep(0.05)
        now = peak_kb(player.pid)
        if now > peak:
            peak, settled_at = now, time.monotonic()
    player.send_signal(signal.SIGTERM)
    player.wait()
    return peak / 1024


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("midiplayer")
    parser.add_argument("--sizes", default="1,4,15", help="sizes of the files of notes, in MB")
    parser.add_argument("--soundfont", default="/usr/share/sounds/sf2/default-GM.sf2")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as work:
        files = [("Canyon.mid", PIECE)]
        for size in args.sizes.split(","):
            path = os.path.join(work, f"notes-{size}MB.mid")
            notes_file(path, int(float(size) * 1000 * 1000))
            files.append((f"{size} MB of notes", path))
        path = os.path.join(work, "smallest-events.mid")
        smallest_events_file(path)
        files.append(("16 MiB of 2-byte events", path))

        wav = os.path.join(work, "sound.wav")
        ours_env = dict(os.environ, MIDIPLAYER_AUDIO_DRIVER="file", MIDIPLAYER_AUDIO_FILE=wav,
                        MIDIPLAYER_SOUNDFONT=args.soundfont)
        peer = ["fluidsynth", "-n", "-i", "-q", "-a", "file", "-o", f"audio.file.name={wav}", args.soundfont]

        print(f"{'file':<26}{'MB':>7}{'midiplayer':>12}{'fluidsynth':>12}{'ratio':>7}"
              f"{'MB per MB':>11}{'(peer)':>8}")
        base = None
        met = True
        for name, path in files:
            megabytes = os.path.getsize(path) / 1e6
            ours = peak_mb([args.midiplayer, path], ours_env)
            theirs = peak_mb(peer + [path], dict(os.environ))
            if base is None:
                base = (ours, theirs)
                per_mb = ""
            else:
                per_mb = f"{(ours - base[0]) / megabytes:>11.1f}{(theirs - base[1]) / megabytes:>8.1f}"
            if ours == 0 or theirs == 0:
                print(f"no figure for {name}", file=sys.stderr)
                return 1
            print(f"{name:<26}{megabytes:>7.2f}{ours:>12.1f}{theirs:>12.1f}{ours / theirs:>7.2f}{per_mb}")
            met = met and ours <= GOAL * theirs
    print(f"goal: at most {GOAL} times the peer's peak on every file: {'met' if met else 'missed'}")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
