#!/usr/bin/env python3
"""Measures the program in a window of its own on a virtual X display (an Xvfb it
starts), idle at the main menu: CPU per 10 s, frames a second, wakeups, peak
memory and threads, --mute and with sound; an idle xterm beside it, for scale.

Frames are counted with the X DAMAGE extension: every picture the program puts in
its window damages it, and the damage reports that arrive together (less than
3 ms apart) are one frame. CPU is the process's CPU-time clock, wakeups its
voluntary context switches (all threads), peak memory its VmHWM.
Usage: bench/measure_window.py [--runs N] [--idle-seconds S] path/to/orvexvga"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import processes  # noqa: E402
import requirements  # noqa: E402
from figures import Report, Samples, median_ratio  # noqa: E402

Xlib = requirements.python_module("Xlib", "python3-xlib")
import Xlib.error  # noqa: E402
from Xlib import X, display as xdisplay  # noqa: E402
from Xlib.ext import damage, xtest  # noqa: E402

WINDOW_NAME = "Orvex Character Manager"
# The window opens at 960x720; there the menu's green title bar is at 53,49.
MENU_PIXEL, MENU_GREEN = (53, 49), (0x00, 0xAA, 0x00)
FRAME_GAP = 0.003
ESCAPE, CONTROL, LETTER_C = 0xFF1B, 0xFFE3, 0x0063


class VirtualDisplay:
    def __init__(self):
        requirements.command("Xvfb", "xvfb")
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read_end)
        self.name = ":" + number.decode().strip()
        self.x = xdisplay.Display(self.name)
        if not self.x.has_extension("DAMAGE"):
            raise RuntimeError("this X server has no DAMAGE extension to count frames with")
        self.x.damage_query_version()  # the server takes no other DAMAGE request before it

    def stop(self):
        self.x.close()
        self.server.terminate()
        self.server.wait()


def window_of(x, pid, name=None, limit=10.0):
    """The top-level window of process pid (its _NET_WM_PID), named name if given, once it is mapped."""
    pid_atom = x.intern_atom("_NET_WM_PID")
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        for window in x.screen().root.query_tree().children:
            try:
                owner = window.get_full_property(pid_atom, X.AnyPropertyType)
                mapped = window.get_attributes().map_state == X.IsViewable
                named = name is None or name in str(window.get_wm_name() or "")
            except Xlib.error.XError:  # a window that went away meanwhile
                continue
            if owner is not None and owner.value[0] == pid and mapped and named:
                return window
        time.sleep(0.01)
    raise TimeoutError(f"process {pid} showed no window within {limit} s")


def settled_window(x, pid, name):
    """The window once it stays: the first one mapped may be replaced by another as the
    renderer is set up."""
    window = window_of(x, pid, name)
    while True:
        time.sleep(0.3)
        again = window_of(x, pid, name)
        if again.id == window.id:
            return window
        window = again


class FrameCounter:
    """Damage reports of a window and the windows in it, gathered into frames."""

    def __init__(self, x, window):
        self.x = x
        self.arrivals = []
        pending = [window]
        while pending:
            current = pending.pop()
            current.damage_create(damage.DamageReportRawRectangles)
            pending.extend(current.query_tree().children)
        x.sync()

    def pump(self, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while self.x.pending_events():
                event = self.x.next_event()
                if event.type == self.x.extension_event.DamageNotify:
                    self.arrivals.append(time.monotonic())
            time.sleep(0.001)

    def frames_between(self, start, end):
        frames, last = 0, None
        for when in self.arrivals:
            if start <= when < end:
                if last is None or when - last >= FRAME_GAP:
                    frames += 1
                last = when
        return frames


def pixel(x, window, place):
    image = window.get_image(place[0], place[1], 1, 1, X.ZPixmap, 0xFFFFFFFF)
    order = "little" if x.display.info.image_byte_order == X.LSBFirst else "big"
    value = int.from_bytes(image.data[:4], order)
    return (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF


def press(x, *keysyms):
    codes = [x.keysym_to_keycode(keysym) for keysym in keysyms]
    for code in codes:
        xtest.fake_input(x, X.KeyPress, code)
    for code in reversed(codes):
        xtest.fake_input(x, X.KeyRelease, code)
    x.sync()


def idle(x, window, pid, counter, seconds):
    clock = processes.cpu_clock_of(pid)
    switches, cpu, start = processes.context_switches(pid), processes.cpu_seconds(clock), time.monotonic()
    counter.pump(seconds)
    end = time.monotonic()
    return {"cpu per 10 s": (processes.cpu_seconds(clock) - cpu) * 10 / (end - start),
            "frames a second": counter.frames_between(start, end) / (end - start),
            "wakeups a second": (processes.context_switches(pid)[0] - switches[0]) / (end - start),
            "peak": processes.peak_memory_kib(pid), "threads": len(os.listdir(f"/proc/{pid}/task"))}


def program_run(options, screen, mute):
    environment = dict(os.environ, DISPLAY=screen.name)
    environment.pop("SDL_AUDIODRIVER", None)  # with sound: whatever the machine offers, or nothing
    argv = [options.binary, "--display", "window"] + (["--mute"] if mute else [])
    program = subprocess.Popen(argv, env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        window = settled_window(screen.x, program.pid, WINDOW_NAME)
        counter = FrameCounter(screen.x, window)
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        # The title takes Esc once it is drawn; Esc until the menu's title bar shows.
        deadline = time.monotonic() + 20
        while pixel(screen.x, window, MENU_PIXEL) != MENU_GREEN:
            if time.monotonic() > deadline:
                raise TimeoutError("the window did not show the main menu (its green title bar at 53,49)")
            press(screen.x, ESCAPE)
            counter.pump(0.5)
        counter.pump(1.0)  # the menu's cue tones are over
        figures = idle(screen.x, window, program.pid, counter, options.idle_seconds)
        press(screen.x, CONTROL, LETTER_C)
        program.wait(timeout=5)
        return figures
    finally:
        if program.poll() is None:
            program.send_signal(signal.SIGKILL)
            program.wait()


def xterm_run(options, screen, path):
    xterm = subprocess.Popen([path, "-geometry", "80x25", "-e", "sleep", "3600"],
                             env=dict(os.environ, DISPLAY=screen.name), stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    try:
        window = window_of(screen.x, xterm.pid)
        counter = FrameCounter(screen.x, window)
        counter.pump(1.0)
        return idle(screen.x, window, xterm.pid, counter, options.idle_seconds)
    finally:
        xterm.terminate()
        xterm.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--idle-seconds", type=float, default=10.0)
    options = parser.parse_args()
    options.binary = os.path.abspath(options.binary)
    xterm = shutil.which("xterm")
    if xterm is None:
        print("xterm is not installed (sudo apt-get install xterm): its idle figures are left out")
    units = {"cpu per 10 s": ("ms", 1000.0, 2), "frames a second": ("frames/s", 1, 2),
             "wakeups a second": ("wakeups/s", 1, 1), "peak": ("MiB", 1 / 1024, 2),
             "threads": ("threads", 1, 0)}
    kinds = ["mute", "sound"] + (["xterm"] if xterm else [])
    samples = {kind: {name: Samples(*unit) for name, unit in units.items()} for kind in kinds}
    screen = VirtualDisplay()
    try:
        for _ in range(options.runs):
            for kind in kinds:
                figures = (xterm_run(options, screen, xterm) if kind == "xterm"
                           else program_run(options, screen, kind == "mute"))
                for name, value in figures.items():
                    samples[kind][name].add(value)
    finally:
        screen.stop()
    report = Report()
    report.section(f"In a window on Xvfb, idle at the main menu for {options.idle_seconds:g} s, "
                   f"{options.runs} runs (min / median / max)")
    for name in units:
        for kind, label in (("mute", "--mute"), ("sound", "with sound")):
            anchor = samples["xterm"][name] if xterm else ""
            ratio = median_ratio(samples[kind][name], samples["xterm"][name]) if xterm else None
            report.row(f"{name}, {label}", samples[kind][name], anchor, ratio,
                       "an idle xterm beside it" if kind == "mute" and xterm else "")
    print(f"{os.path.basename(options.binary)} --display window on Xvfb {screen.name}")
    report.print()


if __name__ == "__main__":
    main()
