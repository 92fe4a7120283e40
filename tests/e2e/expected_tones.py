#!/usr/bin/env python3
"""Holds recorded tones against the tones played.

Usage: expected_tones.py TICK_MS WHAT FOUND TONE...
FOUND: lines "START_MS DURATION_MS FREQUENCY_HZ" (recorded_tones.py). Each TONE is
"FREQUENCY TICKS", or "--" between two sequences. Every tone must have its
frequency within 3 % and its duration within 2 ms (2 % where longer); within
a sequence no gap above 2 ms may open between two tones. Exits 1, naming
each difference, when they are not as played.
"""
import sys


def main():
    tick, what, found = float(sys.argv[1]), sys.argv[2], sys.argv[3]
    expected = []
    first_of_sequence = True
    for word in sys.argv[4:]:
        if word == "--":
            first_of_sequence = True
            continue
        frequency, ticks = map(float, word.split())
        expected.append((frequency, ticks, first_of_sequence))
        first_of_sequence = False
    tones = [tuple(map(float, line.split())) for line in found.splitlines()]
    problems = []
    if len(tones) != len(expected):
        problems.append(f"{len(tones)} tones recorded, {len(expected)} played")
    for number, ((start, duration, frequency), (wanted, ticks, first)) in enumerate(zip(tones, expected)):
        if abs(frequency - wanted) > 0.03 * wanted:
            problems.append(f"tone {number + 1}: {frequency:.0f} Hz instead of {wanted:.0f} Hz")
        length = ticks * tick
        if abs(duration - length) > max(2.0, 0.02 * length):
            problems.append(f"tone {number + 1} ({wanted:.0f} Hz): {duration:.2f} ms instead of {length:.2f} ms")
        if number > 0 and not first:
            previous_start, previous_duration, _ = tones[number - 1]
            gap = start - (previous_start + previous_duration)
            if gap > 2.0:
                problems.append(f"a gap of {gap:.2f} ms before tone {number + 1} ({wanted:.0f} Hz)")
    print(f"{what}:", "; ".join(f"{f:.0f} Hz {d:.2f} ms" for _, d, f in tones))
    if problems:
        print("\n".join(problems), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
