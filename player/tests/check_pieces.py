"""Checks the stored music pieces: the generator in tools/ writes exactly the
stored bytes, and an independent MIDI reader (mido) reads each one, through its
RIFF wrapper for the .rmi files, as a piece of 30 to 60 seconds.

usage: check_pieces.py REPOSITORY-FOLDER      (with Debian's python3 and python3-mido)
"""

import io
import os
import struct
import subprocess
import sys
import tempfile

import mido

PIECES = ["Solvane's Fur Amarin.rmi", "Canyon.mid", "Trelisk's Symphony No. 40.rmi"]


def unwrap_rmid(data):
    """The data chunk of a RIFF MIDI file, checking the sizes on the way."""
    tag, size, form = struct.unpack("<4sI4s", data[:12])
    assert (tag, form) == (b"RIFF", b"RMID"), "no RIFF MIDI header"
    assert size == len(data) - 8, f"RIFF size {size} for {len(data) - 8} bytes"
    chunk, chunk_size = struct.unpack("<4sI", data[12:20])
    assert chunk == b"data", "first chunk is not the data chunk"
    assert 20 + chunk_size + chunk_size % 2 == len(data), "data chunk does not fill the file"
    return data[20:20 + chunk_size]


def main():
    repository = sys.argv[1]
    stored = os.path.join(repository, "drive_c", "WINDOWS", "MEDIA")
    failures = []
    with tempfile.TemporaryDirectory() as fresh:
        subprocess.run([sys.executable, os.path.join(repository, "tools", "make_pieces.py"), fresh], check=True)
        assert sorted(os.listdir(fresh)) == sorted(PIECES), os.listdir(fresh)
        for name in PIECES:
            with open(os.path.join(stored, name), "rb") as f:
                data = f.read()
            with open(os.path.join(fresh, name), "rb") as f:
                if f.read() != data:
                    failures.append(f"{name}: differs from what the generator writes")
            try:
                smf = unwrap_rmid(data) if name.endswith(".rmi") else data
                midi = mido.MidiFile(file=io.BytesIO(smf))
                if midi.type != 1 or not 30 <= midi.length <= 60:
                    failures.append(f"{name}: type {midi.type}, {midi.length:.1f} s")
                print(f"{name}: type {midi.type}, {len(midi.tracks)} tracks, {midi.length:.1f} s")
            except (AssertionError, OSError, ValueError, EOFError) as error:
                failures.append(f"{name}: {error}")
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
