#!/usr/bin/env python3
"""CPU from start to the menu waiting (--mute, a pty that answers like xterm) of two builds of
the program, run in turn in the same loop beside dialog --msgbox and the floor (floor.c), so
that a change can be measured against the build before it while the machine's load drifts
alike for all four; the two builds swap places every run. Prints min / median / max of each,
and the ratios run by run.

Usage: bench/compare_start_up.py [--runs N] before/orvexvga after/orvexvga"""
import argparse
import os
import sys
import tempfile
import types

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import measure_floor  # noqa: E402
import requirements  # noqa: E402
from figures import Samples, pair_ratios  # noqa: E402


def spread(samples, scale=1.0, digits=3):
    values = sorted(samples.values)
    low, middle, high = (v * scale for v in (values[0], values[len(values) // 2], values[-1]))
    return f"min {low:.{digits}f}  median {middle:.{digits}f}  max {high:.{digits}f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--runs", type=int, default=31)
    options = parser.parse_args()
    builds = {name: types.SimpleNamespace(binary=os.path.abspath(path))
              for name, path in (("before", options.before), ("after", options.after))}
    dialog = requirements.command("dialog", "dialog")
    cpu = {name: Samples("ms", 1000.0, 3) for name in ("before", "after", "dialog", "floor")}
    with tempfile.TemporaryDirectory(prefix="compare-") as directory:
        floor = measure_floor.build_floor(measure_floor.menu_picture(builds["after"]), directory)
        for run in range(options.runs):
            # The order of the two builds turns each run: a start right after another runs
            # measurably slower (the one before is still being torn down), and neither
            # build should always take that place.
            order = list(builds.items()) if run % 2 == 0 else list(reversed(builds.items()))
            for name, build in order:
                cpu[name].add(measure_floor.start_up(build)["cpu"])
            cpu["dialog"].add(measure_floor.anchor_start_up(
                [dialog, "--msgbox", measure_floor.MESSAGE, "8", "40"], measure_floor.MESSAGE,
                measure_floor.ESC)["cpu"])
            cpu["floor"].add(measure_floor.anchor_start_up([floor], "[7]   Exit", b"x")["cpu"])
    print(f"CPU to the menu waiting, {options.runs} runs (ms)")
    for name, samples in cpu.items():
        print(f"  {name:8s} {spread(samples, 1000.0)}")
    for name in ("before", "after"):
        for anchor in ("dialog", "floor"):
            print(f"  {name} / {anchor}, run by run: {spread(pair_ratios(cpu[name], cpu[anchor]), digits=2)}")


if __name__ == "__main__":
    main()
