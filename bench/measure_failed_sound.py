#!/usr/bin/env python3
"""What a sound device that cannot open costs: ALSA's default device routed to a
PulseAudio server that is not running (a configuration of the benchmark's own
points the default at the pulse plug-in, and PULSE_SERVER at a socket nobody
listens on), against the same program with --mute, run by run.

At the menu, once the program waits for a key and the opening of the sound
has given up, it reads the process's resident and peak memory (VmRSS, VmHWM)
and the shared libraries it has mapped. Prints min / median / max of each,
the ratio of the memories run by run, and the libraries the failed attempt
left mapped beyond the --mute run's.

    bench/measure_failed_sound.py build/default/src/orvexvga [--runs N]

Needs ALSA's pulse plug-in (libasound2-plugins) for the route to be taken;
without it the attempt fails earlier, which the script says.
"""
import argparse
import glob
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ptychild import PtyChild  # noqa: E402


def memory_kib(pid):
    values = {}
    with open(f"/proc/{pid}/status") as file:
        for line in file:
            name, _, rest = line.partition(":")
            if name in ("VmRSS", "VmHWM"):
                values[name] = int(rest.split()[0])
    return values


def libraries(pid):
    with open(f"/proc/{pid}/maps") as file:
        return {line.split()[-1] for line in file if ".so" in line.split()[-1]}


def threads(pid):
    return len(os.listdir(f"/proc/{pid}/task"))


def measure(program, arguments, environment):
    child = PtyChild([program, *arguments], 80, 25, environment)
    try:
        child.wait_until_waiting()  # the title waits for Esc
        child.type(b"\x1b")
        child.wait_until_waiting(after_output=True)
        # The sound opens on a thread of its own, which ends once it has given up.
        deadline = time.monotonic() + 10
        while threads(child.pid) > 1 and time.monotonic() < deadline:
            time.sleep(0.02)
        return memory_kib(child.pid), libraries(child.pid)
    finally:
        child.finish()


def spread(values):
    return f"{min(values):.2f} / {statistics.median(values):.2f} / {max(values):.2f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program")
    parser.add_argument("--runs", type=int, default=9)
    arguments = parser.parse_args()
    if not glob.glob("/usr/lib/*/alsa-lib/libasound_module_pcm_pulse.so"):
        print("note: ALSA's pulse plug-in is not installed; the default device fails before any server is asked")

    folder = tempfile.mkdtemp(prefix="failed-sound-")
    configuration = os.path.join(folder, "asound.conf")
    with open(configuration, "w") as file:
        file.write("pcm.!default { type pulse }\nctl.!default { type pulse }\n")
    runtime = os.path.join(folder, "runtime")
    os.mkdir(runtime, 0o700)
    dead = dict(os.environ, ALSA_CONFIG_PATH=configuration, XDG_RUNTIME_DIR=runtime,
                PULSE_SERVER="unix:" + os.path.join(runtime, "nobody-listens"))

    rss_ratios, peak_ratios, extra_counts = [], [], []
    mute_rss, sound_rss, mute_peak, sound_peak = [], [], [], []
    extra_names = set()
    for _ in range(arguments.runs):
        muted_memory, muted_libraries = measure(arguments.program, ["--mute"], dead)
        failed_memory, failed_libraries = measure(arguments.program, [], dead)
        mute_rss.append(muted_memory["VmRSS"] / 1024)
        sound_rss.append(failed_memory["VmRSS"] / 1024)
        mute_peak.append(muted_memory["VmHWM"] / 1024)
        sound_peak.append(failed_memory["VmHWM"] / 1024)
        rss_ratios.append(failed_memory["VmRSS"] / muted_memory["VmRSS"])
        peak_ratios.append(failed_memory["VmHWM"] / muted_memory["VmHWM"])
        extra = failed_libraries - muted_libraries
        extra_counts.append(len(extra))
        extra_names |= extra

    print(f"runs: {arguments.runs}; figures min / median / max")
    print(f"resident memory at the menu, --mute (anchor):   {spread(mute_rss)} MiB")
    print(f"resident memory at the menu, sound failed:      {spread(sound_rss)} MiB")
    print(f"  ratio to --mute, run by run:                  {spread(rss_ratios)}")
    print(f"peak memory, --mute (anchor):                   {spread(mute_peak)} MiB")
    print(f"peak memory, sound failed:                      {spread(sound_peak)} MiB")
    print(f"  ratio to --mute, run by run:                  {spread(peak_ratios)}")
    print(f"libraries mapped beyond --mute's:               {spread(extra_counts)}")
    for name in sorted(extra_names):
        print(f"  {name}")


if __name__ == "__main__":
    main()
