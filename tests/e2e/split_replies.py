#!/usr/bin/env python3
"""The terminal's replies to the program's queries, split in two with a real
gap between the pieces, as over a slow link: at the title no piece ends the
title (an Esc that begins a reply is not the Esc key), and at a prompt none
is typed into the answer, whose keys keep their order.
  split_replies.py path/to/orvexvga
Prints one line for each case that failed and exits 1; or exits 0."""
import concurrent.futures
import itertools
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scripted_terminal import ScriptedTerminal  # noqa: E402

MENU = "[7]   Exit"
GAPS = [0.3, 1.0]
# Right after the first ESC, inside the terminal's name, and before the last reply's final byte.
SPLITS = ["after ESC", "in a string", "before the end"]
PLACES = ["title", "prompt"]
REPLY_SIGNS = ("XTerm", "?63", ";256S", "6;20", "[?", ">|")


def split_at(where):
    return {"after ESC": 1, "in a string": 6, "before the end": -1}[where]


def start(binary, home, split, gap, held):
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "XDG_DATA_HOME": home, "TERM": "xterm"}
    for name in ("LSAN_OPTIONS", "ASAN_OPTIONS", "UBSAN_OPTIONS"):
        if name in os.environ:
            env[name] = os.environ[name]
    argv = [binary, "--mute", "--printer", "LPT1.txt"]
    return ScriptedTerminal(argv, env, 80, 25, "sixel", home, split=split, gap=gap, held=held)


def no_reply_typed(terminal):
    text = terminal.screen.text()
    return [sign for sign in REPLY_SIGNS if sign in text]


def at_title(terminal):
    terminal.wait_for(lambda t: t.screen.queries, what="the queries")
    terminal.wait_for(lambda t: t.replies_sent(), what="the replies sent")
    terminal.quiet(0.4)
    if MENU in terminal.screen.text():
        return "a piece of a reply ended the title"
    terminal.type("\x1b")
    terminal.wait_text(MENU)
    terminal.quiet(0.2)
    prompt = terminal.screen.text().split("\n")[12].rstrip()
    if prompt != "?":
        return f"the menu's prompt reads [{prompt}]"
    return None


def at_prompt(terminal):
    terminal.wait_for(lambda t: "P R E S S" in t.screen.text(), what="the title")
    terminal.type("\x1b")
    terminal.type("1\r")
    terminal.wait_text("Name?")
    terminal.type("ab")
    terminal.wait_text("Name? ab")
    terminal.release()
    terminal.wait_for(lambda t: t.replies_sent(), what="the replies sent")
    terminal.quiet(0.4)
    terminal.type("cd\r")
    terminal.wait_text("Occ/Rcc?")
    rows = [row.rstrip() for row in terminal.screen.text().split("\n")]
    return None if "Name? abcd" in rows else "the answer is not abcd"


def run_case(binary, place, gap, where):
    with tempfile.TemporaryDirectory(prefix="orvex-split-") as home:
        terminal = start(binary, home, split_at(where), gap, held=place == "prompt")
        try:
            problem = at_title(terminal) if place == "title" else at_prompt(terminal)
            if problem is None and no_reply_typed(terminal):
                problem = f"reply text on the screen: {no_reply_typed(terminal)}"
            if problem is None:
                terminal.type("\x03")
                status = terminal.wait_exit()
                text = terminal.output.decode("utf-8", "replace")
                if any(sign in text for sign in ("AddressSanitizer", "LeakSanitizer", "runtime error:")):
                    problem = "the sanitizer reported"
                elif status != 0:
                    problem = f"exit status {status}"
            return None if problem is None else problem + "\n" + terminal.screen.text()
        except AssertionError as error:
            return str(error)
        finally:
            terminal.close()


def main():
    binary = os.path.abspath(sys.argv[1])
    cases = list(itertools.product(PLACES, GAPS, SPLITS))
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(cases)) as pool:
        for (place, gap, where), problem in zip(cases, pool.map(lambda c: run_case(binary, *c), cases)):
            if problem:
                failed += 1
                print(f"FAIL: at the {place}, a gap of {gap} s, split {where}: {problem}\n")
    print(f"{len(cases) - failed} of {len(cases)} cases passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
