#!/usr/bin/env python3
"""The tones as a terminal over ssh gets them, on a pseudo-terminal of the test's own
that answers the program's questions as a given terminal would.

Usage: terminal_notes.py PROGRAM notes|bell|local
  notes: started over ssh in a terminal that names itself mintty: the menu's cue and
         the dice roller's melody arrive as DECPS notes, in order, and nothing rings.
  bell:  over ssh in an xterm, which plays no notes: no DECPS at all, and a key the
         line input refuses rings the terminal's bell.
  local: not over ssh: the tones stay off the terminal (they go to the sound device).
"""
import os
import pty
import re
import select
import sys
import time

DECPS = re.compile(rb"\x1b\[(\d+);(\d+);(\d+),~")
ANSWERS = {
    "notes": b"\x1bP>|mintty 3.7.0\x1b\\\x1b[?65;1;2;3;4;6;9;11;15;21;22;28;29;52c",
    "bell": b"\x1bP>|XTerm(379)\x1b\\\x1b[?64;1;2;6;9;15;18;21;22c",
    "local": b"\x1bP>|mintty 3.7.0\x1b\\\x1b[?65;1;2;3;4;6;9;11;15;21;22;28;29;52c",
}
# Note (1: C5 ... 25: C7) and duration in 1/32 s of each tone, as DECPS gives them.
CUE = [(19, 4), (24, 2)]  # 1500 Hz for 2 ticks (F#6), 2000 Hz for 1 tick (B6)
# 3000, 2500, 3200 Hz, then one die's three throws of 2100 and 500 Hz, each 0.4 ticks.
MELODY = [(19, 1), (16, 1), (20, 1)] + [(25, 1), (12, 1)] * 3


class Terminal:
    def __init__(self, program, kind):
        self.kind = kind
        self.output = b""
        self.answered = False
        environment = dict(os.environ, TERM="xterm-256color", COLORTERM="truecolor")
        environment.pop("TMUX", None)
        environment.pop("STY", None)
        for name in ("SSH_CONNECTION", "SSH_TTY", "SSH_CLIENT"):
            environment.pop(name, None)
        if kind != "local":
            environment["SSH_CONNECTION"] = "192.0.2.7 50022 192.0.2.1 22"
        # No sound device to reach from the test: the local tones go nowhere, quietly.
        environment["ALSA_CONFIG_PATH"] = os.devnull
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.execve(program, [program], environment)
        os.set_blocking(self.fd, False)

    def pump(self, seconds):
        deadline = time.monotonic() + seconds
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                return
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                try:
                    chunk = os.read(self.fd, 65536)
                except OSError:
                    return
                if not chunk:
                    return
                self.output += chunk
                if not self.answered and b"\x1b[c" in self.output:
                    os.write(self.fd, ANSWERS[self.kind])
                    self.answered = True

    def wait_for(self, text, seconds=15, since=0):
        deadline = time.monotonic() + seconds
        while text not in self.output[since:]:
            if time.monotonic() > deadline:
                fail(f"timed out waiting for {text!r}")
            self.pump(0.05)

    def type(self, keys):
        os.write(self.fd, keys)

    def finish(self):
        self.type(b"\x03")
        self.pump(0.5)
        try:
            os.kill(self.pid, 9)
        except ProcessLookupError:
            pass
        os.waitpid(self.pid, 0)


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def notes_in(output):
    return [(int(note), int(duration)) for volume, duration, note in DECPS.findall(output)]


def main():
    program, kind = sys.argv[1], sys.argv[2]
    terminal = Terminal(program, kind)
    try:
        # The title waits for Esc; typed again until the menu shows, since an early one may be dropped.
        for _ in range(60):
            terminal.type(b"\x1b")
            terminal.pump(0.25)
            if b"Exit" in terminal.output:
                break
        terminal.wait_for(b"Exit")
        terminal.pump(0.5)
        at_menu = len(terminal.output)
        terminal.type(b"5\r")
        terminal.wait_for(b"Number of dice", since=at_menu)
        terminal.type(b"1\r")
        terminal.wait_for(b"Sides in die", since=at_menu)
        terminal.type(b"6\r")
        terminal.wait_for(b"oll again", since=at_menu)
        terminal.pump(0.3)
        rolled = len(terminal.output)
        terminal.type(b"e\r")
        terminal.wait_for(b"Exit", since=rolled)
        terminal.pump(0.5)
        back = len(terminal.output)
        # 256 characters: the line input takes 255 and refuses the last with its beep.
        terminal.type(b"x" * 256)
        terminal.pump(1.0)
        output = terminal.output
    finally:
        terminal.finish()

    first, melody, second = notes_in(output[:at_menu]), notes_in(output[at_menu:rolled]), notes_in(output[rolled:back])
    refused = output[back:]
    if kind == "notes":
        expectations = [("the menu's cue", first, CUE), ("the dice roller's melody", melody, MELODY),
                        ("the cue of the menu again", second, CUE)]
        for what, found, wanted in expectations:
            if found != wanted:
                fail(f"{what}: DECPS notes {found}, expected {wanted}")
        if b"\x07" in refused:
            fail("a terminal that plays notes got the bell instead of the refusal's note")
        if notes_in(refused) != [(8, 4)]:
            fail(f"the refused key's beep (800 Hz, 2 ticks: note 8 for 4/32 s) arrived as {notes_in(refused)}")
    else:
        if notes_in(output):
            fail(f"{kind}: DECPS notes sent to a terminal that should get none: {notes_in(output)}")
        rings = refused.count(b"\x07")
        if kind == "bell" and rings != 1:
            fail(f"the refused key rang the terminal's bell {rings} times, expected once")
        if kind == "local" and rings != 0:
            fail("not over ssh, the refused key rang the terminal's bell")
    print(f"PASS: {kind}")


if __name__ == "__main__":
    main()
