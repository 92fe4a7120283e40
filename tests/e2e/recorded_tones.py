#!/usr/bin/env python3
"""The tones in a recording: raw signed 16-bit little-endian mono samples.

Prints one line per tone, "START_MS DURATION_MS FREQUENCY_HZ", in order.
A tone is a stretch of sound whose zero crossings come at one steady rate;
where the rate changes without a pause, one tone ends and the next begins at
the crossing between them. Silence (every sample near zero) for longer than
`--pause` milliseconds separates tones too.

Usage: recorded_tones.py RECORDING [--rate 48000] [--pause 0.4]
"""
import argparse
import struct

THRESHOLD = 200  # of 32767: above the faintest tail of a filtered tone's edge


def samples_of(path):
    data = open(path, "rb").read()
    count = len(data) // 2
    return struct.unpack(f"<{count}h", data[: count * 2])


def sounding_runs(samples, pause_samples):
    """[first, last] sample index pairs of stretches without a long pause."""
    runs = []
    start = None
    quiet = 0
    for index, sample in enumerate(samples):
        if abs(sample) > THRESHOLD:
            if start is None:
                start = index
            quiet = 0
            last = index
        elif start is not None:
            quiet += 1
            if quiet > pause_samples:
                runs.append((start, last))
                start = None
    if start is not None:
        runs.append((start, last))
    return runs


def crossings(samples, first, last):
    """Times (in samples, interpolated) at which the wave changes sign."""
    times = []
    previous_sign = 0
    previous_index = first
    for index in range(first, last + 1):
        sample = samples[index]
        if abs(sample) <= THRESHOLD:
            continue
        sign = 1 if sample > 0 else -1
        if previous_sign and sign != previous_sign:
            # Between the last sample of one sign and the first of the other.
            a, b = samples[previous_index], sample
            times.append(previous_index + (index - previous_index) * a / (a - b))
        previous_sign = sign
        previous_index = index
    return times


def tones_in_run(samples, first, last, rate):
    times = crossings(samples, first, last)
    if len(times) < 3:
        return [(first, last + 1, 0.0)]
    halves = [b - a for a, b in zip(times, times[1:])]
    groups = [[0]]
    for index in range(1, len(halves)):
        group = groups[-1]
        mean = sum(halves[i] for i in group) / len(group)
        if abs(halves[index] - mean) <= 0.12 * mean:
            group.append(index)
        else:
            groups.append([index])
    # A lone odd half period or two, where a tone starts or changes and the speaker's
    # filters bend the wave, belongs to its neighbour: the tone before, or at the
    # start of a stretch the tone after.
    merged = []
    for group in groups:
        if merged and len(group) <= 2:
            merged[-1].extend(group)
        elif merged and len(merged[-1]) <= 2 and len(merged) == 1:
            merged[-1].extend(group)
        else:
            merged.append(group)
    tones = []
    for number, group in enumerate(merged):
        begin = times[group[0]] if number > 0 else first
        end = times[group[-1] + 1] if number < len(merged) - 1 else last + 1
        # The median: the first half waves after a change of tone are bent by the speaker's filters.
        middle = sorted(halves[i] for i in group)[len(group) // 2]
        tones.append((begin, end, rate / (2 * middle)))
    return tones


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("recording")
    parser.add_argument("--rate", type=int, default=48000)
    parser.add_argument("--pause", type=float, default=0.4)
    arguments = parser.parse_args()
    samples = samples_of(arguments.recording)
    rate = arguments.rate
    for first, last in sounding_runs(samples, int(arguments.pause * rate / 1000)):
        for begin, end, frequency in tones_in_run(samples, first, last, rate):
            print(f"{begin * 1000 / rate:.2f} {(end - begin) * 1000 / rate:.2f} {frequency:.0f}")


if __name__ == "__main__":
    main()
