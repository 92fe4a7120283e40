#!/usr/bin/env python3
"""Counts the instructions from start to the main menu (--mute), and its end on Ctrl+C, under
callgrind, on a pseudo-terminal that answers like xterm, with the monotonic
clock slowed down 60 times (slow_clock.c) so that the clock-paced pictures
happen as at native speed. Instructions repeat from run to run where CPU time
does not: the figure to find and check start-up work with.

Usage: bench/profile_start_up.py path/to/orvexvga [callgrind.out]
Then: callgrind_annotate --inclusive=yes callgrind.out | less   (package valgrind)"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import requirements  # noqa: E402
from xterm_answers import XtermPtyChild  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    binary = os.path.abspath(sys.argv[1])
    valgrind = requirements.command("valgrind", "valgrind")
    with tempfile.TemporaryDirectory(prefix="profile-") as directory:
        out = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else os.path.join(directory, "callgrind.out")
        shim = os.path.join(directory, "slow_clock.so")
        subprocess.run([requirements.command("cc", "gcc"), "-shared", "-fPIC", "-O2", "-o", shim,
                        os.path.join(HERE, "slow_clock.c"), "-ldl"], check=True)
        environment = dict(os.environ, LD_PRELOAD=shim)
        child = XtermPtyChild([valgrind, "--tool=callgrind", f"--callgrind-out-file={out}", binary, "--mute"],
                              80, 25, environment)
        while not child.output:
            child.read(0.01)
        time.sleep(0.5)  # valgrind's own start
        child.read(0)
        child.type(b"\x1b")
        deadline = time.monotonic() + 60
        while not any("[7]   Exit" in line for line in child.feed_screen().display):
            if time.monotonic() > deadline:
                sys.exit("the main menu did not show")
            child.read(0.05)
        time.sleep(1.0)
        child.read(0)
        child.finish(b"\x03", limit=20)
        totals = subprocess.run(["callgrind_annotate", out], capture_output=True, text=True).stdout
        print(next((line.strip() for line in totals.splitlines() if "PROGRAM TOTALS" in line), totals[-500:]))


if __name__ == "__main__":
    main()
