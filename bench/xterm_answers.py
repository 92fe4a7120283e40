"""A pseudo-terminal that answers the program's questions as a default xterm
(patch 379, as Debian ships it, decTerminalID vt420) does, as soon as it reads
them: the version, the window and cell sizes in pixels, and the device
attributes. It keeps quiet where xterm does (the kitty graphics query, the
sixel registers of a terminal without sixel, a request to resize the window),
so a program that waits for answers is never held up by a terminal that
gives none."""
import re

from ptychild import PtyChild

CELL_WIDTH, CELL_HEIGHT = 6, 13  # xterm's default "fixed" font

_QUERY = re.compile(rb"\x1b\[>0q|\x1b\[>c|\x1b\[c|\x1b\[0c|\x1b\[1[468]t|\x1b\[6n")


class XtermPtyChild(PtyChild):
    def __init__(self, argv, columns, rows, environment=None):
        super().__init__(argv, columns, rows, environment)
        self._scanned = 0
        self.answered = 0

    def _answer(self, query):
        if query == b"\x1b[>0q":
            return b"\x1bP>|XTerm(379)\x1b\\"
        if query == b"\x1b[>c":
            return b"\x1b[>41;379;0c"
        if query in (b"\x1b[c", b"\x1b[0c"):
            return b"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c"
        if query == b"\x1b[14t":
            return f"\x1b[4;{self.rows * CELL_HEIGHT};{self.columns * CELL_WIDTH}t".encode()
        if query == b"\x1b[16t":
            return f"\x1b[6;{CELL_HEIGHT};{CELL_WIDTH}t".encode()
        if query == b"\x1b[18t":
            return f"\x1b[8;{self.rows};{self.columns}t".encode()
        if query == b"\x1b[6n":
            return f"\x1b[{self.screen.cursor.y + 1};{self.screen.cursor.x + 1}R".encode()
        return b""

    def read(self, timeout):
        got = super().read(timeout)
        if got:
            # A query may have been split between two reads: look again from a little before.
            start = max(0, self._scanned - 8)
            answers = b""
            for match in _QUERY.finditer(bytes(self.output[start:])):
                if start + match.end() > self._scanned:
                    answers += self._answer(match.group())
            self._scanned = len(self.output)
            if answers:
                self.answered += 1
                self.type(answers)
        return got
