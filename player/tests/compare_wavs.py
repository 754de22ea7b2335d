#!/usr/bin/env python3
"""Compares two WAV renders of one piece sample by sample:
    compare_wavs.py EXPECTED.wav RENDERED.wav NAME
Prints the largest difference in dB of full scale; fails when the two differ in
their format or length, when the expected one is silent, or when the
difference is above -60 dB."""
import array
import math
import sys
import wave

LIMIT_DB = -60.0


def samples(path):
    with wave.open(path, "rb") as render:
        if render.getsampwidth() != 2:
            sys.exit(f"{path}: not 16-bit samples")
        data = array.array("h", render.readframes(render.getnframes()))
        return (render.getnchannels(), render.getframerate()), data


def decibels(amplitude):
    return 20 * math.log10(amplitude / 32768) if amplitude > 0 else -math.inf


def main():
    expected_path, rendered_path, name = sys.argv[1:4]
    expected_format, expected = samples(expected_path)
    rendered_format, rendered = samples(rendered_path)
    if expected_format != rendered_format:
        print(f"{name}: the renders differ in format: {expected_format} and {rendered_format}")
        return 1
    if len(expected) != len(rendered):
        print(f"{name}: the renders differ in length: {len(expected)} and {len(rendered)} samples")
        return 1
    peak = max(map(abs, expected), default=0)
    if decibels(peak) < -40:
        print(f"{name}: the expected render is silent (peak {decibels(peak):.1f} dB)")
        return 1
    worst = max((abs(a - b) for a, b in zip(expected, rendered)), default=0)
    seconds = len(expected) / expected_format[0] / expected_format[1]
    verdict = "same sound" if decibels(worst) <= LIMIT_DB else "DIFFERENT"
    print(f"{name}: {seconds:.1f} s, peak {decibels(peak):.1f} dB, largest difference "
          f"{decibels(worst):.1f} dB of full scale: {verdict}")
    return 0 if decibels(worst) <= LIMIT_DB else 1


if __name__ == "__main__":
    sys.exit(main())
