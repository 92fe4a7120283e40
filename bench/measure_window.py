#!/usr/bin/env python3
"""Measures the program in a window of its own on a virtual X display (an Xvfb it
starts): a start that shows the first picture and ends at once, and idle at the
main menu (CPU per 10 s, frames a second, wakeups, peak memory and threads),
--mute and with sound. The anchor is a DOS emulator (DOSBox) in its window:
`dosbox -c exit`, and idle at its prompt. An idle xterm is measured too, for
scale; it draws nothing while idle, so it is no anchor to divide by.

Frames are counted with the X DAMAGE extension: every picture a program puts in
its window damages it, and the damage reports that arrive together (less than
3 ms apart) are one frame. CPU is the process's CPU-time clock, wakeups its
voluntary context switches (all threads), peak memory its VmHWM; for a whole
start the CPU and wall time come from the ended process (wait4).
Usage: bench/measure_window.py [--runs N] [--idle-seconds S] path/to/orvexvga"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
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


def ended(process):
    """Wall time since `started` and CPU of an ended child, from wait4."""
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    return time.monotonic() - process.started, usage.ru_utime + usage.ru_stime


def spawned(argv, environment):
    process = subprocess.Popen(argv, env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    process.started = time.monotonic()
    return process


def program_start(options, screen):
    """From start until the title's first picture is in the window, then Ctrl+C and the end."""
    program = spawned([options.binary, "--display", "window", "--mute"], dict(os.environ, DISPLAY=screen.name))
    try:
        window = window_of(screen.x, program.pid, WINDOW_NAME)
        counter = FrameCounter(screen.x, window)
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        while not counter.arrivals:
            counter.pump(0.005)
        press(screen.x, CONTROL, LETTER_C)
        wall, cpu = ended(program)
        return {"start and end: wall": wall, "start and end: cpu": cpu}
    finally:
        if program.returncode is None:
            program.kill()
            program.wait()


def dosbox_environment(screen, home):
    # A home of its own: DOSBox writes its settings there on first use.
    return dict(os.environ, DISPLAY=screen.name, HOME=home, SDL_AUDIODRIVER="dummy")


def dosbox_start(screen, path, home):
    """`dosbox -c exit`: it opens its window, runs EXIT at its prompt and ends."""
    wall, cpu = ended(spawned([path, "-c", "exit"], dosbox_environment(screen, home)))
    return {"start and end: wall": wall, "start and end: cpu": cpu}


def dosbox_idle(options, screen, path, home):
    dosbox = spawned([path], dosbox_environment(screen, home))
    try:
        window = settled_window(screen.x, dosbox.pid, "DOSBox")
        counter = FrameCounter(screen.x, window)
        counter.pump(2.0)  # its prompt is up
        return idle(screen.x, window, dosbox.pid, counter, options.idle_seconds)
    finally:
        dosbox.terminate()
        dosbox.wait()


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
    dosbox = shutil.which("dosbox")
    if dosbox is None:
        print("DOSBox is not installed (sudo apt-get install dosbox): the anchor is left out")
    units = {"cpu per 10 s": ("ms", 1000.0, 2), "frames a second": ("frames/s", 1, 2),
             "wakeups a second": ("wakeups/s", 1, 1), "peak": ("MiB", 1 / 1024, 2),
             "threads": ("threads", 1, 0), "start and end: wall": ("ms", 1000.0, 0),
             "start and end: cpu": ("ms CPU", 1000.0, 0)}
    kinds = ["mute", "sound", "start"] + (["xterm"] if xterm else []) + (["dosbox", "dosbox start"] if dosbox else [])
    samples = {kind: {name: Samples(*unit) for name, unit in units.items()} for kind in kinds}
    screen = VirtualDisplay()
    home = tempfile.mkdtemp(prefix="orvex-bench-dosbox-")
    try:
        for _ in range(options.runs):
            for kind in kinds:
                if kind == "xterm":
                    figures = xterm_run(options, screen, xterm)
                elif kind == "dosbox":
                    figures = dosbox_idle(options, screen, dosbox, home)
                elif kind == "dosbox start":
                    figures = dosbox_start(screen, dosbox, home)
                elif kind == "start":
                    figures = program_start(options, screen)
                else:
                    figures = program_run(options, screen, kind == "mute")
                for name, value in figures.items():
                    samples[kind][name].add(value)
    finally:
        screen.stop()
        shutil.rmtree(home, ignore_errors=True)
    report = Report()
    report.section(f"In a window on Xvfb, {options.runs} runs (min / median / max); "
                   "the anchor: DOSBox in its window")
    for name in ("start and end: wall", "start and end: cpu"):
        anchor = samples["dosbox start"][name] if dosbox else ""
        ratio = median_ratio(samples["start"][name], anchor) if dosbox else None
        report.row(f"{name}, --mute", samples["start"][name], anchor, ratio,
                   "to the title's first picture, then Ctrl+C; beside dosbox -c exit")
    report.section(f"Idle at the main menu for {options.idle_seconds:g} s, beside DOSBox idle at its prompt")
    for name in list(units)[:5]:
        for kind, label in (("mute", "--mute"), ("sound", "with sound")):
            anchor = samples["dosbox"][name] if dosbox else ""
            ratio = median_ratio(samples[kind][name], anchor) if dosbox else None
            report.row(f"{name}, {label}", samples[kind][name], anchor, ratio)
        if xterm:
            report.row(f"{name}, an idle xterm", samples["xterm"][name], "", None, "for scale")
    print(f"{os.path.basename(options.binary)} --display window on Xvfb {screen.name}")
    report.print()


if __name__ == "__main__":
    main()
