#!/usr/bin/env python3
"""Measures the built program in a pseudo-terminal of 80x25:
  - time from start to the main menu waiting for its answer, and how long
    after the end of the first cue tone that is (the tones pace the screen:
    1500 Hz for 2 ticks, then 2000 Hz for 1 tick, a tick 1/18.2065 s);
  - CPU time used from start to that point;
  - peak memory (VmHWM) of the process;
  - CPU time used while it waits 5 s at the menu prompt;
  - time from a typed key to its echo (median of 50 keys).
Usage: bench/measure_terminal.py path/to/orvexvga [program options, e.g. --mute]"""
import fcntl
import os
import pty
import select
import statistics
import struct
import sys
import termios
import time

TICK = 1 / 18.2065
FIRST_TONE_END = 2 * TICK


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / ticks


def peak_memory_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return -1


class Output:
    """What the program has written so far, read on demand."""

    def __init__(self, fd):
        self.fd = fd
        self.data = b""
        self.position = 0

    def read_until(self, needle, timeout):
        """Waits for needle after everything already matched; returns when it arrived."""
        deadline = time.monotonic() + timeout
        while True:
            found = self.data.find(needle, self.position)
            if found >= 0:
                self.position = found + len(needle)
                return time.monotonic()
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise TimeoutError(needle)
            ready, _, _ = select.select([self.fd], [], [], remaining)
            if ready:
                self.data += os.read(self.fd, 65536)


def main():
    binary = sys.argv[1]
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm-256color"
        os.environ["COLORTERM"] = "truecolor"
        os.execv(binary, [binary] + sys.argv[2:])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    start = time.monotonic()
    os.write(fd, b"\x1b")  # past the title, if there is one
    output = Output(fd)
    # The title's first picture: the first cells written after the screen is cleared.
    title_picture = output.read_until(b"\x1b[1;1H", 10) - start
    # The menu's first picture is shown while the first cue tone sounds.
    first_picture = output.read_until(b"Orvex Character Manager v2.0", 10) - start
    output.read_until(b"Exit", 10)
    # The menu is waiting once its prompt's cursor is shown (the cursor is made visible).
    shown = output.read_until(b"\x1b[?25h", 10) - start
    cpu_to_menu = cpu_seconds(pid)

    idle_before = cpu_seconds(pid)
    time.sleep(5)
    idle_cpu = cpu_seconds(pid) - idle_before

    latencies = []
    for _ in range(50):
        sent = time.monotonic()
        os.write(fd, b"7")
        latencies.append(output.read_until(b"7", 5) - sent)
        os.write(fd, b"\x7f")
        output.read_until(b"\x1b[?25h", 5)
    peak = peak_memory_kib(pid)
    os.write(fd, b"\x03")
    os.waitpid(pid, 0)

    print(f"menu waiting after start:        {shown * 1000:8.1f} ms")
    print(f"title's first picture:           {title_picture * 1000:8.1f} ms")
    print(f"menu's first picture:            {first_picture * 1000:8.1f} ms")
    print(f"menu waiting after the first cue tone ended (taking the first picture as its start): "
          f"{(shown - first_picture - FIRST_TONE_END) * 1000:.1f} ms")
    print(f"CPU from start to the menu:      {cpu_to_menu * 1000:8.1f} ms")
    print(f"peak memory:                     {peak / 1024:8.2f} MiB")
    print(f"CPU while waiting 5 s:           {idle_cpu * 1000:8.1f} ms")
    print(f"key to echo (median of 50):      {statistics.median(latencies) * 1000:8.3f} ms")


if __name__ == "__main__":
    main()
