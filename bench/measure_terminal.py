#!/usr/bin/env python3
"""Measures the program in pseudo-terminals, each figure beside an anchor measured
in the same run, and prints minimum / median / maximum over the runs and the ratios.

  CPU from start to the main menu waiting for its answer, --mute and with sound,
    beside a dialog message box from start to its first wait for a key;
  bytes and write calls for the title, beside the least bytes that draw its last
    picture, and the program's own repaint of that picture (SIGCONT);
  CPU per key at the menu prompt at 300x100 beside 80x25;
  bytes for a resize from 80x25 to 81x25, beside the least bytes for the cells it changes;
  wakeups and CPU while idle at the menu, peak memory, --mute and with sound;
  time from a typed key to its echo on the screen, beside dialog's input box.

CPU is the process's CPU-time clock (every thread, in ns), read when its main thread
sits in a wait for input without a deadline (/proc/PID/syscall); a picture is what a
terminal emulator (pyte) makes of the output. See bench/README.md.
Usage: bench/measure_terminal.py [--runs N] path/to/orvexvga [-- program options]"""
import argparse
import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import requirements  # noqa: E402  (says which Debian package is missing)
import screen_encoding  # noqa: E402
from figures import Report, Samples, median_ratio, pair_ratios  # noqa: E402
from ptychild import PtyChild  # noqa: E402
from xterm_answers import XtermPtyChild  # noqa: E402

ESC, BACKSPACE, BREAK = b"\x1b", b"\x7f", b"\x03"
MENU_MARK = "[7]   Exit"
MESSAGE = "Benchmark message box"


def menu_shown(screen):
    return not screen.cursor.hidden and any(MENU_MARK in line for line in screen.display)


def start_program(options, columns=80, rows=25, mute=True, escape=True):
    argv = [options.binary] + (["--mute"] if mute else []) + options.program_options
    # It answers the program's questions as xterm does, so no wait for answers holds it up.
    child = XtermPtyChild(argv, columns, rows)
    if escape:
        child.type_once_raw(ESC)
    return child


def wait_for_menu(child, limit=20.0):
    """Until the menu's prompt waits for its answer; returns the time it was seen so."""
    deadline = time.monotonic() + limit
    after_output = False
    while True:
        seen = child.wait_until_waiting(max(0.1, deadline - time.monotonic()), after_output)
        if menu_shown(child.feed_screen()):
            return seen
        if time.monotonic() > deadline:
            raise TimeoutError("the main menu did not show:\n" + "\n".join(child.screen.display))
        after_output = True


def start_up(options, mute):
    child = start_program(options, mute=mute)
    seen = wait_for_menu(child)
    figures = {"cpu": child.cpu_seconds(), "wall": seen - child.started,
               "peak": child.peak_memory_kib(), "threads": len(os.listdir(f"/proc/{child.pid}/task"))}
    child.finish(BREAK)
    return figures


def dialog_start_up(options):
    child = PtyChild([options.dialog, "--msgbox", MESSAGE, "8", "40"], 80, 25)
    seen = child.wait_until_waiting()
    if not any(MESSAGE in line for line in child.feed_screen().display):
        raise RuntimeError("dialog's message box did not show")
    figures = {"cpu": child.cpu_seconds(), "wall": seen - child.started, "peak": child.peak_memory_kib()}
    child.finish(ESC)
    return figures


def title(options, with_anchor):
    """Bytes and writes until the title waits for Esc, then its repaint after SIGCONT."""
    child = start_program(options, escape=False)
    child.wait_until_waiting()
    figures = {"bytes": len(child.output), "writes": child.write_calls(), "cpu": child.cpu_seconds()}
    before = screen_encoding.snapshot(child.feed_screen())
    if with_anchor:
        least = screen_encoding.encode_picture(before)
        replay = screen_encoding.replayed(least, screen_encoding.scrambled_screen(80, 25))
        if not screen_encoding.same_picture(before, replay):
            raise RuntimeError("the encoding of the title's picture does not draw it")
        figures["least"] = len(least)
    # SIGCONT tells it the terminal may have been changed: it paints everything again.
    offset, writes = len(child.output), child.write_calls()
    child.signal(signal.SIGCONT)
    child.wait_until_waiting(after_output=True)
    figures["repaint"] = len(child.output) - offset
    figures["repaint writes"] = child.write_calls() - writes
    if not screen_encoding.same_picture(before, screen_encoding.snapshot(child.feed_screen())):
        raise RuntimeError("the repaint after SIGCONT is not the title's picture")
    child.finish(BREAK)
    return figures


def type_and_erase(child, count, character=b"5"):
    """count keys at the prompt, a character and Backspace by turns, each after the last one's echo;
    returns the times from a character typed to its echo."""
    row, column = child.screen.cursor.y, child.screen.cursor.x
    text = character.decode()
    latencies = []
    for index in range(count):
        typed = time.monotonic()
        if index % 2 == 0:
            child.type(character)
            latencies.append(child.wait_for_cell(row, column, lambda cell: cell.data == text) - typed)
        else:
            child.type(BACKSPACE)
            child.wait_for_cell(row, column, lambda cell: cell.data != text)
        child.wait_until_waiting()
    return latencies


def keys(options, columns, rows):
    child = start_program(options, columns, rows)
    wait_for_menu(child)
    before = child.cpu_seconds()
    latencies = type_and_erase(child, options.keys)
    figures = {"cpu per key": (child.cpu_seconds() - before) / options.keys, "latencies": latencies}
    child.finish(BREAK)
    return figures


def dialog_echo(options):
    child = PtyChild([options.dialog, "--inputbox", "Name:", "8", "40"], 80, 25)
    child.wait_until_waiting()
    child.feed_screen()
    latencies = type_and_erase(child, options.keys, b"x")
    child.finish(ESC)
    return latencies


def resize(options):
    """80x25 to 81x25 at the menu: the centred picture stays where it is, one column is new."""
    child = start_program(options)
    wait_for_menu(child)
    offset, writes = len(child.output), child.write_calls()
    child.resize(81, 25)
    before = screen_encoding.snapshot(child.screen)
    child.wait_until_waiting(after_output=True)
    after = screen_encoding.snapshot(child.feed_screen())
    least, changed = screen_encoding.encode_change(before, after)
    whole = screen_encoding.encode_picture(after)
    # A second emulator in the state at the resize, to check that the encoding draws the change.
    screen = screen_encoding.pyte.Screen(80, 25)
    screen_encoding.pyte.ByteStream(screen).feed(bytes(child.output[:offset]))
    screen.resize(25, 81)
    if not screen_encoding.same_picture(after, screen_encoding.replayed(least, screen)):
        raise RuntimeError("the encoding of the resize's change does not draw it")
    figures = {"bytes": len(child.output) - offset, "writes": child.write_calls() - writes,
               "least": len(least), "changed": changed, "whole": len(whole)}
    child.finish(BREAK)
    return figures


def idle(child, seconds):
    """Wakeups (voluntary context switches of all threads), CPU and bytes over seconds of waiting."""
    switches, cpu, offset = child.context_switches(), child.cpu_seconds(), len(child.output)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        child.read(min(0.1, max(0.0, end - time.monotonic())))
    after = child.context_switches()
    return {"wakeups": after[0] - switches[0], "involuntary": after[1] - switches[1],
            "cpu": child.cpu_seconds() - cpu, "bytes": len(child.output) - offset}


def idle_program(options, mute):
    child = start_program(options, mute=mute)
    wait_for_menu(child)
    figures = idle(child, options.idle_seconds)
    child.finish(BREAK)
    return figures


def idle_dialog(options):
    child = PtyChild([options.dialog, "--msgbox", MESSAGE, "8", "40"], 80, 25)
    child.wait_until_waiting()
    figures = idle(child, options.idle_seconds)
    child.finish(ESC)
    return figures


def collect(names, **units):
    return {name: Samples(*units.get(name, ("",))) for name in names}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary")
    parser.add_argument("program_options", nargs="*", help="after --: passed to the program on every start")
    parser.add_argument("--runs", type=int, default=15, help="runs of each figure (default 15)")
    parser.add_argument("--keys", type=int, default=40, help="keys typed at the prompt in each run")
    parser.add_argument("--idle-seconds", type=float, default=5.0)
    parser.add_argument("--idle-runs", type=int, default=3)
    options = parser.parse_args()
    options.binary = os.path.abspath(options.binary)
    options.dialog = requirements.command("dialog", "dialog")
    report = Report()
    ms, kib = ("ms", 1000.0, 2), ("MiB", 1 / 1024, 2)

    starts = {kind: collect(["cpu", "wall", "peak", "threads"], cpu=ms, wall=ms, peak=kib,
                            threads=("threads", 1, 0))
              for kind in ("mute", "sound", "dialog")}
    for _ in range(options.runs):  # in turn, so drift in the machine's speed touches all alike
        for kind in ("mute", "sound", "dialog"):
            figures = dialog_start_up(options) if kind == "dialog" else start_up(options, kind == "mute")
            for name, value in figures.items():
                starts[kind][name].add(value)
    mute, sound, dialog = starts["mute"], starts["sound"], starts["dialog"]
    report.section(f"Start-up, 80x25, {options.runs} runs (min / median / max; ratio run by run)")
    report.row("CPU to the menu waiting, --mute", mute["cpu"], dialog["cpu"], pair_ratios(mute["cpu"], dialog["cpu"]),
               "anchor: dialog --msgbox to its first wait")
    report.row("CPU to the menu waiting, with sound", sound["cpu"], dialog["cpu"],
               pair_ratios(sound["cpu"], dialog["cpu"]))
    report.row("  with sound beside --mute", sound["cpu"], mute["cpu"], pair_ratios(sound["cpu"], mute["cpu"]))
    report.row("wall time to the menu waiting, --mute", mute["wall"], dialog["wall"],
               note="includes the 50 ms wait for more after Esc and the cue tones")
    report.row("wall time to the menu waiting, with sound", sound["wall"], dialog["wall"])
    report.row("peak memory (VmHWM) at the menu, --mute", mute["peak"], dialog["peak"],
               median_ratio(mute["peak"], dialog["peak"]), "dialog's beside it, for scale")
    report.row("peak memory (VmHWM) at the menu, with sound", sound["peak"], dialog["peak"],
               median_ratio(sound["peak"], dialog["peak"]))
    report.row("threads at the menu, --mute / with sound", f"{mute['threads'].spread()} / {sound['threads'].spread()}")

    titles = collect(["bytes", "writes", "cpu", "least", "repaint", "repaint writes"], bytes=("bytes", 1, 0),
                     writes=("writes", 1, 0), cpu=ms, least=("bytes", 1, 0), repaint=("bytes", 1, 0),
                     **{"repaint writes": ("writes", 1, 0)})
    for run in range(options.runs):
        for name, value in title(options, run == 0).items():
            titles[name].add(value)
    report.section("Title, 80x25, --mute, until it waits for Esc")
    report.row("bytes written", titles["bytes"], titles["least"], median_ratio(titles["bytes"], titles["least"]),
               "anchor: the least bytes found that draw its last picture")
    report.row("write calls (syscw)", titles["writes"], "1", note="one write could carry the picture")
    report.row("its repaint of the last picture (SIGCONT)", titles["repaint"], titles["least"],
               median_ratio(titles["repaint"], titles["least"]))
    report.row("write calls of the repaint", titles["repaint writes"])
    report.row("CPU to the title waiting for Esc", titles["cpu"])

    key_runs = {size: collect(["cpu per key"], **{"cpu per key": ("ms", 1000.0, 3)}) for size in ((300, 100), (80, 25))}
    echo, dialog_echoes = Samples("ms", 1000.0, 3), Samples("ms", 1000.0, 3)
    for _ in range(options.runs):
        for size in ((300, 100), (80, 25)):
            figures = keys(options, *size)
            key_runs[size]["cpu per key"].add(figures["cpu per key"])
            if size == (80, 25):
                echo.extend(figures["latencies"])
        dialog_echoes.extend(dialog_echo(options))
    large, small = key_runs[(300, 100)]["cpu per key"], key_runs[(80, 25)]["cpu per key"]
    report.section(f"Keys at the menu prompt, --mute, {options.keys} a run (a digit and Backspace by turns)")
    report.row("CPU per key at 300x100", large, small, pair_ratios(large, small), "anchor: the same at 80x25")
    report.row("key to its echo on the screen, 80x25", echo, dialog_echoes, median_ratio(echo, dialog_echoes),
               "anchor: dialog --inputbox; medians of every key")

    resizes = collect(["bytes", "writes", "least", "changed", "whole"], bytes=("bytes", 1, 0),
                      writes=("writes", 1, 0), least=("bytes", 1, 0), changed=("cells", 1, 0),
                      whole=("bytes", 1, 0))
    for _ in range(options.runs):
        for name, value in resize(options).items():
            resizes[name].add(value)
    report.section("Resize at the menu from 80x25 to 81x25, --mute")
    report.row("cells that change", resizes["changed"])
    report.row("bytes written", resizes["bytes"], resizes["least"], pair_ratios(resizes["bytes"], resizes["least"]),
               "anchor: the least bytes found for those cells")
    report.row("  the same", resizes["bytes"], resizes["whole"], pair_ratios(resizes["bytes"], resizes["whole"]),
               "anchor: the least bytes found for the whole new picture")
    report.row("write calls (syscw)", resizes["writes"])

    idles = {kind: collect(["wakeups", "involuntary", "cpu", "bytes"], wakeups=("wakeups", 1, 0),
                           involuntary=("switches", 1, 0), cpu=ms, bytes=("bytes", 1, 0))
             for kind in ("mute", "sound", "dialog")}
    for _ in range(options.idle_runs):
        for kind in ("mute", "sound", "dialog"):
            figures = idle_dialog(options) if kind == "dialog" else idle_program(options, kind == "mute")
            for name, value in figures.items():
                idles[kind][name].add(value)
    report.section(f"Idle at the menu for {options.idle_seconds:g} s, {options.idle_runs} runs")
    for kind, label in (("mute", "--mute"), ("sound", "with sound")):
        report.row(f"wakeups (voluntary switches), {label}", idles[kind]["wakeups"], idles["dialog"]["wakeups"],
                   note="dialog --msgbox beside it" if kind == "mute" else "")
        report.row(f"involuntary switches, {label}", idles[kind]["involuntary"], idles["dialog"]["involuntary"])
        report.row(f"CPU, {label}", idles[kind]["cpu"], idles["dialog"]["cpu"])
        report.row(f"bytes written, {label}", idles[kind]["bytes"], idles["dialog"]["bytes"])

    print(f"{os.path.basename(options.binary)} {' '.join(options.program_options)}".rstrip()
          + f"; TERM=xterm-256color COLORTERM=truecolor; {os.cpu_count()} processors")
    report.print()


if __name__ == "__main__":
    main()
