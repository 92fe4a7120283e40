#!/usr/bin/env python3
"""Every way of showing the graphics screens, at every size, in every look:
the program on a pseudo-terminal answered as a terminal of each kind would,
through the title, the menu, the first entry section, the dice roller with a
roll, and the exit.
  combinations.py path/to/orvexvga
Prints one line for each case that failed, with its screen, and exits 1; or
exits 0."""
import concurrent.futures
import itertools
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scripted_terminal import CELL_HEIGHT, CELL_WIDTH, ScriptedTerminal  # noqa: E402

PROTOCOLS = {"kitty": "xterm-kitty", "sixel": "xterm", "iterm2": "xterm-256color", "blocks": "xterm-256color"}
SIZES = [(80, 24), (80, 25), (100, 30), (60, 20)]
LOOKS = ["colour", "NO_COLOR", "TERM=linux"]
HALF_BLOCKS = ("\u2580", "\u2584")
MENU = "[7]   Exit"
# Answers to the first six sections after the name: none is needed, so each is left empty.
EMPTY_ANSWERS = 65


def environment(protocol, look, home):
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "XDG_DATA_HOME": home}
    for name in ("LSAN_OPTIONS", "ASAN_OPTIONS", "UBSAN_OPTIONS"):
        if name in os.environ:
            env[name] = os.environ[name]
    env["TERM"] = "linux" if look == "TERM=linux" else PROTOCOLS[protocol]
    if look == "NO_COLOR":
        env["NO_COLOR"] = "1"
    return env


def arguments(binary, protocol, look):
    argv = [binary, "--mute", "--printer", "LPT1.txt"]
    # The Linux console is never asked what it shows: only a forced choice brings images there.
    if look == "TERM=linux" and protocol != "blocks":
        argv += ["--graphics", protocol]
    return argv


def images_in_bounds(terminal):
    """Each image's cells, in the terminal and above its last row, which images would scroll."""
    columns, rows = terminal.screen.columns, terminal.screen.rows
    for kind, row, column, width, height in terminal.screen.images:
        bottom = row + -(-height // CELL_HEIGHT)
        if bottom > rows - 1 or column + -(-width // CELL_WIDTH) > columns or height <= 0:
            return f"{kind} image at {row},{column} of {width}x{height} pixels overflows {columns}x{rows}"
    return None


def wait_graphics(terminal, protocol, images_before):
    """The graphics screen shown: a new image where images are used, half blocks elsewhere."""
    if protocol == "blocks":
        terminal.wait_for(lambda t: any(b in t.screen.text() for b in HALF_BLOCKS), what="half blocks")
    else:
        terminal.wait_for(lambda t: len(t.screen.images) > images_before, what=f"a {protocol} image")


def run_case(binary, protocol, size, look):
    columns, rows = size
    small = columns < 80 or rows < 24
    with tempfile.TemporaryDirectory(prefix="orvex-combo-") as home:
        terminal = ScriptedTerminal(
            arguments(binary, protocol, look), environment(protocol, look, home), columns, rows, protocol, home
        )
        try:
            if small:
                terminal.wait_for(
                    lambda t: "Please make this terminal" in t.screen.text() or t.screen.images,
                    what="the request to grow or a picture",
                )
                terminal.quiet()
                terminal.resize(80, 24)
            wait_graphics(terminal, protocol, 0)
            terminal.quiet()
            terminal.type("\x1b")
            terminal.wait_text(MENU)

            terminal.type("5\r")
            images = len(terminal.screen.images)
            wait_graphics(terminal, protocol, images)
            terminal.type("1\r6\r")
            if protocol == "blocks":
                terminal.wait_text("[R]oll again, or [E]xit")
            else:
                # The sides asked, each throw and the last question: pictures of their own.
                terminal.wait_for(lambda t: len(t.screen.images) >= images + 3, what="the roll's pictures")
            terminal.quiet()
            terminal.type("e\r")
            terminal.wait_text(MENU)

            terminal.type("1\r")
            terminal.wait_text("Part I.. OCC/RCC Powers/Abilities")
            terminal.wait_text("Name?")
            terminal.type("Kim\r" + "\r" * EMPTY_ANSWERS)
            terminal.wait_text("Save this file? [Y]/N?")
            terminal.type("n\r")
            terminal.wait_text(MENU)

            terminal.type("7\r")
            terminal.wait_text("Exit: [Y]/n:?")
            terminal.type("y\r")
            status = terminal.wait_exit()
            problems = []
            if status != 0:
                problems.append(f"exit status {status}")
            text = terminal.output.decode("utf-8", "replace")
            for sign in ("AddressSanitizer", "LeakSanitizer", "runtime error:"):
                if sign in text:
                    problems.append(sign)
            if not terminal.output.endswith(b"\x1b[?1049l"):
                problems.append("the terminal was not given back")
            overflow = images_in_bounds(terminal)
            if overflow:
                problems.append(overflow)
            problems += terminal.screen.faults[:3]
            return "; ".join(problems) + ("\n" + terminal.tail() if problems else "")
        except AssertionError as error:
            return str(error)
        finally:
            terminal.close()


def main():
    binary = os.path.abspath(sys.argv[1])
    cases = list(itertools.product(PROTOCOLS, SIZES, LOOKS))
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        results = pool.map(lambda case: (case, run_case(binary, *case)), cases)
        for (protocol, (columns, rows), look), problem in results:
            if problem:
                failed += 1
                print(f"FAIL: {protocol} {columns}x{rows} {look}: {problem}\n")
    print(f"{len(cases) - failed} of {len(cases)} combinations passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
