#!/usr/bin/env python3
"""Measures the program beside the floor (a minimal C program, bench/floor.c,
that draws the menu's picture in one write and waits for a key) and beside
dialog, on pseudo-terminals that answer like a default xterm:

  CPU from start to the menu waiting for its answer, --mute, beside
    dialog --msgbox and the floor, each to its first wait for a key;
  bytes of each picture (the title, the menu, a section, the dice roller):
    what the program sends to show it and its repaint of it (SIGCONT),
    beside the floor's encoding of the same cells (screen_encoding.py);
  bytes of a resize at the menu, beside the least bytes found for the cells
    that change (80x25 to 200x60 and back, 80x24 to 80x25, 100x30 to 81x25);
  the wall time scripts/run.sh adds before the program starts (set up and built).

Usage: bench/measure_floor.py [--runs N] path/to/orvexvga"""
import argparse
import os
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import requirements  # noqa: E402
import screen_encoding  # noqa: E402
from figures import Report, Samples, median_ratio, pair_ratios  # noqa: E402
from xterm_answers import XtermPtyChild  # noqa: E402

ESC, BREAK = b"\x1b", b"\x03"
HERE = os.path.dirname(os.path.abspath(__file__))
MESSAGE = "Benchmark message box"
# What each picture is reached with from the menu, and a text that shows it is there.
PICTURES = {"menu": (b"", "[7]   Exit"), "section": (b"1\r", "Name?"),
            "dice roller": (b"5\r", "Number of dice to roll")}
RESIZES = [((80, 25), (200, 60)), ((200, 60), (80, 25)), ((80, 24), (80, 25)), ((100, 30), (81, 25))]


def start(options, columns=80, rows=25, escape=True):
    child = XtermPtyChild([options.binary, "--mute"], columns, rows)
    if escape:
        child.type_once_raw(ESC)
    return child


def wait_for_text(child, text, limit=20.0):
    """Until the program waits for a key with text on the screen; returns when it was seen so."""
    deadline = time.monotonic() + limit
    after_output = False
    while True:
        seen = child.wait_until_waiting(max(0.1, deadline - time.monotonic()), after_output)
        screen = child.feed_screen()
        if any(text in line for line in screen.display):
            return seen
        if time.monotonic() > deadline:
            raise TimeoutError(f"{text!r} did not show:\n" + "\n".join(screen.display))
        after_output = True


def build_floor(picture, directory):
    header = os.path.join(directory, "floor_picture.h")
    with open(header, "w") as file:
        file.write("static const char picture[] = \"")
        file.write("".join(f"\\x{byte:02x}" for byte in picture))
        file.write("\";\n")
    binary = os.path.join(directory, "floor")
    subprocess.run([requirements.command("cc", "gcc"), "-O2", f"-DFLOOR_PICTURE=\"{header}\"",
                    "-o", binary, os.path.join(HERE, "floor.c")], check=True)
    return binary


def menu_picture(options):
    child = start(options)
    wait_for_text(child, PICTURES["menu"][1])
    shot = screen_encoding.snapshot(child.feed_screen())
    child.finish(BREAK)
    return screen_encoding.encode_picture(shot)


def start_up(options):
    child = start(options)
    seen = wait_for_text(child, PICTURES["menu"][1])
    figures = {"cpu": child.cpu_seconds(), "wall": seen - child.started, "answered": child.answered}
    child.finish(BREAK)
    return figures


def anchor_start_up(argv, text, keys):
    child = XtermPtyChild(argv, 80, 25)
    seen = wait_for_text(child, text)
    figures = {"cpu": child.cpu_seconds(), "wall": seen - child.started}
    child.finish(keys)
    return figures


def repaint(child, shot):
    """The bytes of the program's repaint after SIGCONT, checked to draw shot again."""
    offset = len(child.output)
    child.signal(signal.SIGCONT)
    child.wait_until_waiting(after_output=True)
    if not screen_encoding.same_picture(shot, screen_encoding.snapshot(child.feed_screen())):
        raise RuntimeError("the repaint after SIGCONT is not the picture it repaints")
    return len(child.output) - offset


def least(shot):
    encoding = screen_encoding.encode_picture(shot)
    replay = screen_encoding.replayed(encoding, screen_encoding.scrambled_screen(shot.columns, shot.rows))
    if not screen_encoding.same_picture(shot, replay):
        raise RuntimeError("the floor's encoding does not draw the picture")
    return len(encoding)


def picture_bytes(options, name, with_anchor):
    """{"shown": bytes that brought it to the screen, "repaint": ..., "least": ...}"""
    if name == "title":
        child = start(options, escape=False)
        child.wait_until_waiting()
        shown = len(child.output)
    elif name == "menu":
        child = start(options, escape=False)
        child.wait_until_waiting()
        offset = len(child.output)
        child.type(ESC)
        wait_for_text(child, PICTURES["menu"][1])
        shown = len(child.output) - offset
    else:
        keys, text = PICTURES[name]
        child = start(options)
        wait_for_text(child, PICTURES["menu"][1])
        offset = len(child.output)
        child.type(keys)
        wait_for_text(child, text)
        shown = len(child.output) - offset
    shot = screen_encoding.snapshot(child.feed_screen())
    figures = {"shown": shown, "repaint": repaint(child, shot)}
    if with_anchor:
        figures["least"] = least(shot)
    child.finish(BREAK)
    return figures


def resize(options, before_size, after_size):
    child = start(options, *before_size)
    wait_for_text(child, PICTURES["menu"][1])
    time.sleep(0.05)
    child.read(0)
    offset = len(child.output)
    child.resize(*after_size)
    before = screen_encoding.snapshot(child.screen)
    child.wait_until_waiting(after_output=True)
    after = screen_encoding.snapshot(child.feed_screen())
    encoding, changed = screen_encoding.encode_change(before, after)
    figures = {"bytes": len(child.output) - offset, "least": len(encoding), "changed": changed}
    child.finish(BREAK)
    return figures


def run_script(runs):
    """Wall time of scripts/run.sh on this set-up, built tree beside the program's own, run by run."""
    script = os.path.join(HERE, "..", "scripts", "run.sh")
    binary = os.path.join(HERE, "..", "build", "default", "src", "orvexvga")
    script_times, program_times = Samples("ms", 1000.0, 1), Samples("ms", 1000.0, 1)
    for _ in range(runs):
        for argv, samples in ((["bash", script, "--version"], script_times), ([binary, "--version"], program_times)):
            started = time.monotonic()
            subprocess.run(argv, check=True, stdout=subprocess.DEVNULL)
            samples.add(time.monotonic() - started)
    added = Samples("ms", 1000.0, 1)
    added.extend(a - b for a, b in zip(script_times.values, program_times.values))
    return script_times, program_times, added


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary")
    parser.add_argument("--runs", type=int, default=15, help="runs of each figure (default 15)")
    options = parser.parse_args()
    options.binary = os.path.abspath(options.binary)
    dialog = requirements.command("dialog", "dialog")
    report = Report()
    ms = ("ms", 1000.0, 3)

    with tempfile.TemporaryDirectory(prefix="floor-") as directory:
        floor = build_floor(menu_picture(options), directory)
        starts = {kind: {"cpu": Samples(*ms), "wall": Samples(*ms)} for kind in ("program", "dialog", "floor")}
        answered = Samples("runs", 1, 0)
        for _ in range(options.runs):  # in turn, so a drift in the machine's speed touches all alike
            figures = start_up(options)
            answered.add(figures.pop("answered"))
            for name, value in figures.items():
                starts["program"][name].add(value)
            for name, value in anchor_start_up([dialog, "--msgbox", MESSAGE, "8", "40"], MESSAGE, ESC).items():
                starts["dialog"][name].add(value)
            for name, value in anchor_start_up([floor], "[7]   Exit", b"x").items():
                starts["floor"][name].add(value)
    program, dialog_runs, floor_runs = starts["program"], starts["dialog"], starts["floor"]
    report.section(f"Start-up, 80x25, --mute, on a terminal that answers like xterm, {options.runs} runs")
    report.row("CPU to the menu waiting", program["cpu"], dialog_runs["cpu"],
               pair_ratios(program["cpu"], dialog_runs["cpu"]), "anchor: dialog --msgbox to its first wait")
    report.row("  the same", program["cpu"], floor_runs["cpu"], pair_ratios(program["cpu"], floor_runs["cpu"]),
               "anchor: the floor drawing the menu in one write")
    report.row("wall time to the menu waiting", program["wall"], dialog_runs["wall"],
               pair_ratios(program["wall"], dialog_runs["wall"]), "dialog beside it")
    report.row("reads that carried questions answered", answered)

    report.section("Bytes of each picture, 80x25, --mute (anchor: the floor's encoding of its cells)")
    for name in ("title", "menu", "section", "dice roller"):
        samples = {key: Samples("bytes", 1, 0) for key in ("shown", "repaint", "least")}
        for run in range(max(1, options.runs // 3)):
            for key, value in picture_bytes(options, name, run == 0).items():
                samples[key].add(value)
        what = {"title": "from start until it waits", "menu": "from the title's wait (Esc)"}.get(
            name, "from the menu's wait")
        report.row(f"{name}: bytes {what}", samples["shown"], samples["least"],
                   median_ratio(samples["shown"], samples["least"]))
        report.row(f"{name}: its repaint (SIGCONT)", samples["repaint"], samples["least"],
                   median_ratio(samples["repaint"], samples["least"]))

    report.section("Resize at the menu, --mute (anchor: the least bytes found for the cells that change)")
    for before_size, after_size in RESIZES:
        samples = {"bytes": Samples("bytes", 1, 0), "least": Samples("bytes", 1, 0), "changed": Samples("cells", 1, 0)}
        for _ in range(max(1, options.runs // 5)):
            for key, value in resize(options, before_size, after_size).items():
                samples[key].add(value)
        label = f"{before_size[0]}x{before_size[1]} to {after_size[0]}x{after_size[1]}"
        report.row(f"{label}: bytes written", samples["bytes"], samples["least"],
                   pair_ratios(samples["bytes"], samples["least"]), f"{samples['changed'].spread()} change")

    script, alone, added = run_script(options.runs)
    report.section("scripts/run.sh on this machine, set up and built (its own build/default), --version")
    report.row("wall time of bash scripts/run.sh --version", script, alone, pair_ratios(script, alone),
               "anchor: the program alone")
    report.row("  what the script adds before the program starts", added, "100 ms", note="the goal")

    print(f"{os.path.basename(options.binary)}; TERM=xterm-256color COLORTERM=truecolor; {os.cpu_count()} processors")
    report.print()


if __name__ == "__main__":
    main()
