#!/usr/bin/env python3
"""Writes the three music pieces that musicplay's links name, into the folder that
stands for drive C: (drive_c/WINDOWS/MEDIA):

    "Solvane's Fur Amarin.rmi"       a quiet piano piece in D major, 4/4
    "Canyon.mid"                     a driving band piece in E minor, with drums
    "Trelisk's Symphony No. 40.rmi"  a bright movement for strings and winds, 3/4

Each is a standard MIDI file of format 1 (a tempo track, then one track per
instrument) with General MIDI instruments; the two ".rmi" files wrap it in a
RIFF "RMID" file. The music is written out below note by note and the output
depends on nothing else, so every run writes the same bytes.

Run it from the repository's top folder:  python3 tools/make_pieces.py [FOLDER]
(FOLDER defaults to drive_c/WINDOWS/MEDIA).
"""

import os
import struct
import sys

TICKS_PER_QUARTER = 480
DRUM_CHANNEL = 9  # channel 10 as musicians count

# Note names to MIDI key numbers: "C4" is middle C (60), "F#3" is 54.
NOTE_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def key(name):
    step = NOTE_STEPS[name[0]]
    rest = name[1:]
    while rest[0] in "#b":
        step += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + step


def variable_length(value):
    """A number in the variable-length form of MIDI files: 7 bits a byte, the high
    bit set on every byte but the last. 480 gives 83 60."""
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


class Track:
    """The events of one track, at absolute times in ticks."""

    def __init__(self, name):
        self.events = []
        self.meta(0, 0x03, name.encode("ascii"))

    def meta(self, tick, kind, data):
        self.events.append((tick, 0, bytes([0xFF, kind]) + variable_length(len(data)) + data))

    def program(self, tick, channel, instrument):
        self.events.append((tick, 1, bytes([0xC0 | channel, instrument])))

    def controller(self, tick, channel, number, value):
        self.events.append((tick, 1, bytes([0xB0 | channel, number, value])))

    def note(self, tick, length, channel, note, velocity):
        # Note-offs sort before note-ons at the same tick, so repeated notes restrike.
        self.events.append((tick, 2, bytes([0x90 | channel, note, velocity])))
        self.events.append((tick + length, 1, bytes([0x80 | channel, note, 64])))

    def chunk(self):
        body = bytearray()
        now = 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            body += variable_length(tick - now) + data
            now = tick
        body += variable_length(0) + b"\xFF\x2F\x00"  # end of track
        return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def quarters(count):
    return round(count * TICKS_PER_QUARTER)


def play_line(track, channel, start, line, velocity, legato=0.9, shift=0):
    """Writes a melodic line given as "note:length" words (length in quarter notes,
    "r" for a rest) from start on, shifted by shift semitones; returns the tick
    after its last note."""
    tick = start
    for word in line.split():
        name, length = word.split(":")
        ticks = quarters(float(length))
        if name != "r":
            track.note(tick, int(ticks * legato), channel, key(name) + shift, velocity)
        tick += ticks
    return tick


def standard_midi_file(title, tempo_bpm, meter, instrument_tracks):
    tempo = Track(title)
    tempo.meta(0, 0x51, struct.pack(">I", 60_000_000 // tempo_bpm)[1:])
    beats, unit = meter
    tempo.meta(0, 0x58, bytes([beats, unit.bit_length() - 1, 24, 8]))
    tracks = [tempo] + instrument_tracks
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS_PER_QUARTER)
    return header + b"".join(t.chunk() for t in tracks)


def riff_midi(smf):
    """A RIFF "RMID" file: the standard MIDI file is the body of its "data" chunk,
    padded to an even length as RIFF chunks are."""
    data = b"data" + struct.pack("<I", len(smf)) + smf + (b"\0" if len(smf) % 2 else b"")
    return b"RIFF" + struct.pack("<I", 4 + len(data)) + b"RMID" + data


def solvane():
    """Piano, D major, 84 beats a minute, 14 bars of 4/4 (40 s): a slow melody over
    broken chords, a middle part that turns to B minor, and a return."""
    bar = quarters(4)
    chords = ["D3 A3 D4 F#4", "B2 F#3 B3 D4", "G2 D3 G3 B3", "A2 E3 A3 C#4",
              "D3 A3 D4 F#4", "F#2 C#3 F#3 A3", "G2 D3 G3 B3", "A2 E3 G3 C#4",
              "B2 F#3 B3 D4", "G2 D3 G3 B3", "E2 B2 E3 G3", "A2 E3 A3 C#4",
              "G2 D3 G3 B3", "D3 A3 D4 F#4"]
    melody = ("F#5:1.5 E5:0.5 D5:1 A4:1  D5:1 F#5:1 B5:2  "
              "A5:1.5 G5:0.5 F#5:1 D5:1  E5:3 r:1  "
              "F#5:1.5 E5:0.5 D5:1 F#5:1  A5:1 G#5:0.5 A5:0.5 C#6:2  "
              "B5:1 A5:1 G5:1 D5:1  E5:2 C#5:1 A4:1  "
              "B4:1.5 C#5:0.5 D5:1 F#5:1  G5:1 F#5:1 E5:1 D5:1  "
              "E5:1.5 F#5:0.5 G5:1 B5:1  A5:3 E5:1  "
              "D6:1.5 B5:0.5 G5:1 B5:1  A5:2 F#5:1 D5:0.5 r:0.5")
    hand = Track("Piano")
    hand.program(0, 0, 0)       # acoustic grand piano
    hand.controller(0, 0, 7, 127)   # full channel volume: a lone piano is quiet
    hand.controller(0, 0, 91, 50)   # some reverb
    end = play_line(hand, 0, 0, melody, 108)
    for n, chord in enumerate(chords):
        notes = chord.split()
        # Broken chord in eighths, up and back: 1 2 3 4 3 2 3 2.
        for i, which in enumerate([0, 1, 2, 3, 2, 1, 2, 1]):
            hand.note(n * bar + i * quarters(0.5), quarters(0.9), 0, key(notes[which]), 72)
    hand.note(end, quarters(4), 0, key("D3"), 66)
    hand.note(end, quarters(4), 0, key("A3"), 66)
    hand.note(end, quarters(4), 0, key("D5"), 80)
    return standard_midi_file("Solvane's Fur Amarin", 84, (4, 4), [hand])


def canyon():
    """A band, E minor, 132 beats a minute, 24 bars of 4/4 (44 s): a bass riff and
    drums throughout, an overdriven guitar taking the tune in the middle 16 bars,
    and a string pad under the last 8."""
    bar = quarters(4)
    bars = 24
    bass = Track("Bass")
    bass.program(0, 1, 33)      # electric bass (finger)
    riff = {"E": "E2:0.75 E2:0.25 G2:0.5 E2:0.5 A2:0.75 B2:0.25 D3:0.5 B2:0.5",
            "C": "C2:0.75 C2:0.25 E2:0.5 C2:0.5 G2:0.75 A2:0.25 C3:0.5 G2:0.5",
            "D": "D2:0.75 D2:0.25 F#2:0.5 D2:0.5 A2:0.75 B2:0.25 D3:0.5 A2:0.5"}
    for n, root in enumerate(["E", "E", "C", "D"] * 6):
        play_line(bass, 1, n * bar, riff[root], 96, legato=0.8)

    drums = Track("Drums")
    kick, snare, hat, crash = 36, 38, 42, 49
    for n in range(bars):
        start = n * bar
        for eighth in range(8):
            drums.note(start + eighth * quarters(0.5), quarters(0.25), DRUM_CHANNEL, hat,
                       80 if eighth % 2 == 0 else 56)
        for beat in (0, 2.5) if n % 4 == 3 else (0, 1.5, 2):
            drums.note(start + quarters(beat), quarters(0.25), DRUM_CHANNEL, kick, 100)
        for beat in (1, 3):
            drums.note(start + quarters(beat), quarters(0.25), DRUM_CHANNEL, snare, 92)
        if n % 8 == 0:
            drums.note(start, quarters(1), DRUM_CHANNEL, crash, 100)
    drums.note(bars * bar, quarters(2), DRUM_CHANNEL, crash, 110)
    drums.note(bars * bar, quarters(0.5), DRUM_CHANNEL, kick, 110)

    guitar = Track("Guitar")
    guitar.program(0, 2, 29)    # overdriven guitar
    tune = ("B4:1 G4:0.5 A4:0.5 B4:1 D5:1  E5:1.5 D5:0.5 B4:2  "
            "C5:1 B4:0.5 A4:0.5 G4:1 E4:1  F#4:1 A4:1 D5:2  "
            "B4:0.5 B4:0.5 D5:0.5 E5:0.5 G5:1 E5:1  D5:0.5 E5:0.5 D5:0.5 B4:0.5 G4:2  "
            "E4:1 G4:1 C5:1 E5:1  D5:1.5 F#5:0.5 E5:2  ")
    play_line(guitar, 2, 4 * bar, tune + tune.replace("E5:2  ", "E5:1 B4:1  ", 1), 90)

    pad = Track("Strings")
    pad.program(0, 3, 48)       # string ensemble
    for n, chord in enumerate(["E3 G3 B3", "E3 G3 B3", "C3 E3 G3", "D3 F#3 A3"] * 2):
        for note in chord.split():
            pad.note((16 + n) * bar, bar, 3, key(note), 64)
    for note in ("E2", "E3", "B3", "E4"):
        pad.note(bars * bar, quarters(2), 3, key(note), 80)
    return standard_midi_file("Canyon", 132, (4, 4), [bass, drums, guitar, pad])


def trelisk():
    """Strings, flute and horns, B-flat major, 108 beats a minute, 30 bars of 3/4
    (50 s): a flute tune with an answer, repeated an octave lower by the strings,
    and a closing cadence."""
    bar = quarters(3)
    progression = ("Bb F Gm Eb  Bb F Bb F  Cm F Bb Gm  Eb F Bb Bb  "
                   "Gm Dm Eb Bb  Cm F Bb Bb  Eb F Gm Dm  Eb F Bb")
    chord_notes = {"Bb": "Bb2 F3 D4", "F": "F2 C3 A3", "Gm": "G2 D3 Bb3", "Eb": "Eb2 Bb2 G3",
                   "Cm": "C3 G3 Eb4", "Dm": "D3 A3 F4"}
    strings = Track("Strings")
    strings.program(0, 0, 48)   # string ensemble
    cellos = Track("Cellos")
    cellos.program(0, 1, 42)    # cello
    for n, chord in enumerate(progression.split()):
        low, *upper = chord_notes[chord].split()
        # Cellos on the downbeat, upper strings on beats two and three.
        cellos.note(n * bar, quarters(1.8), 1, key(low), 84)
        for beat in (1, 2):
            for note in upper:
                strings.note(n * bar + quarters(beat), quarters(0.8), 0, key(note), 66)
    final = len(progression.split()) * bar
    for note in chord_notes["Bb"].split():
        strings.note(final, quarters(3), 0, key(note), 78)

    tune = ("D5:1 F5:1 Bb5:1  A5:1.5 G5:0.5 F5:1  G5:1 Bb5:1 D6:1  C6:2 r:1  "
            "Bb5:0.5 A5:0.5 G5:1 F5:1  Eb5:1 D5:1 C5:1  D5:1 F5:1 Bb4:1  C5:3  ")
    answer = ("Eb5:1 G5:1 C6:1  C6:1 A5:1 F5:1  F5:1 Bb5:1 D6:1  Bb5:1.5 A5:0.5 G5:1  "
              "Eb5:1 F5:1 G5:1  F5:2 Eb5:1  D5:2 C5:1  Bb4:3  ")
    flute = Track("Flute")
    flute.program(0, 2, 73)     # flute
    after_tune = play_line(flute, 2, 0, tune, 88)
    play_line(flute, 2, after_tune, answer, 88)
    violins = Track("Violins")
    violins.program(0, 3, 40)   # violin
    play_line(violins, 3, 16 * bar, tune, 80, shift=-12)
    horns = Track("Horns")
    horns.program(0, 4, 60)     # French horn
    play_line(horns, 4, 24 * bar, "Eb4:3 F4:3 G4:3 F4:3 G4:1.5 A4:1.5 D4:3 Bb3:3", 74)
    return standard_midi_file("Trelisk's Symphony No. 40", 108, (3, 4),
                              [strings, cellos, flute, violins, horns])


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join("drive_c", "WINDOWS", "MEDIA")
    os.makedirs(folder, exist_ok=True)
    pieces = {"Solvane's Fur Amarin.rmi": riff_midi(solvane()),
              "Canyon.mid": canyon(),
              "Trelisk's Symphony No. 40.rmi": riff_midi(trelisk())}
    for name, data in pieces.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
