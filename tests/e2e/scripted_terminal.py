"""A terminal for the end-to-end tests where no real one is at hand: the
program runs on a pseudo-terminal, this side keeps the screen its output
draws (text cells; images noted with their place and size) and answers the
program's queries as a chosen terminal would, each reply split and spaced as
asked, as over a slow link."""
import fcntl
import os
import pty
import re
import select
import signal
import struct
import termios
import time

CELL_WIDTH, CELL_HEIGHT = 10, 20

# What each kind of terminal answers, query by query; a query it does not
# know it leaves unanswered, as terminals do.
PROFILES = {
    "kitty": {
        "version": "\x1bP>|kitty(0.39.1)\x1b\\",
        "kitty": "\x1b_Gi=31;OK\x1b\\",
        "attributes": "\x1b[?62;c",
    },
    "sixel": {
        "version": "\x1bP>|XTerm(397)\x1b\\",
        "registers": "\x1b[?1;0;256S",
        "geometry": "\x1b[?2;0;1000;1000S",
        "attributes": "\x1b[?63;1;2;4;6;9;15;22c",
    },
    "iterm2": {
        "version": "\x1bP>|iTerm2 3.5.4\x1b\\",
        "attributes": "\x1b[?62;22c",
    },
    "blocks": {
        "attributes": "\x1b[?65;1;9c",
    },
}

QUERIES = [
    ("version", "\x1b[>0q"),
    ("kitty", "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"),
    ("registers", "\x1b[?1;1;0S"),
    ("geometry", "\x1b[?2;1;0S"),
    ("cell", "\x1b[16t"),
    ("area", "\x1b[14t"),
    ("attributes", "\x1b[c"),
]

CSI = re.compile(rb"\x1b\[([\x30-\x3f]*)([\x20-\x2f]*)([\x40-\x7e])")
STRING_OPENERS = {ord("P"): "dcs", ord("_"): "apc", ord("]"): "osc", ord("^"): "pm", ord("X"): "sos"}


class Screen:
    """The cells the program's output draws, with autowrap as the program sets it."""

    def __init__(self, columns, rows):
        self.columns, self.rows = columns, rows
        self.cells = [[" "] * columns for _ in range(rows)]
        self.row = self.column = 0
        self.autowrap = True
        self.last = " "
        self.pending = b""
        self.images = []  # (protocol, row, column, width, height), in pixels
        self.queries = []  # names of the queries, in the order they came
        self.faults = []

    def resize(self, columns, rows):
        cells = [[" "] * columns for _ in range(rows)]
        for r in range(min(rows, self.rows)):
            for c in range(min(columns, self.columns)):
                cells[r][c] = self.cells[r][c]
        self.cells, self.columns, self.rows = cells, columns, rows
        self.row, self.column = min(self.row, rows - 1), min(self.column, columns - 1)

    def text(self):
        return "\n".join("".join(row) for row in self.cells)

    def feed(self, data):
        data = self.pending + data
        at = 0
        while at < len(data):
            used = self._step(data, at)
            if used == 0:
                break
            at += used
        self.pending = data[at:]

    def _step(self, data, at):
        byte = data[at]
        if byte == 0x1B:
            return self._escape(data, at)
        if byte == 0x0D:
            self.column = 0
        elif byte == 0x0A:
            self._line_feed()
        elif byte == 0x08:
            self.column = max(0, self.column - 1)
        elif byte < 0x20:
            pass
        else:
            length = 1 if byte < 0x80 else 2 if byte < 0xE0 else 3 if byte < 0xF0 else 4
            if at + length > len(data):
                return 0
            self._put(data[at : at + length].decode("utf-8", "replace"))
            return length
        return 1

    def _line_feed(self):
        if self.row == self.rows - 1:
            self.faults.append("a line feed scrolled the screen")
            self.cells = self.cells[1:] + [[" "] * self.columns]
        else:
            self.row += 1

    def _put(self, glyph):
        if self.column >= self.columns:
            if not self.autowrap:
                self.column = self.columns - 1
            else:
                self.column = 0
                self._line_feed()
        self.cells[self.row][self.column] = glyph
        self.last = glyph
        self.column += 1
        if not self.autowrap and self.column >= self.columns:
            self.column = self.columns - 1

    def _escape(self, data, at):
        if at + 1 >= len(data):
            return 0
        second = data[at + 1]
        if second == ord("["):
            match = CSI.match(data, at)
            if match is None:
                # Incomplete, unless a byte that cannot be in it has come.
                tail = data[at + 2 :]
                if all(0x20 <= b <= 0x3F for b in tail):
                    return 0
                self.faults.append(f"broken control sequence {data[at:at + 16]!r}")
                return 2
            self._control(match.group(1).decode(), match.group(2).decode(), chr(match.group(3)[0]))
            return match.end() - at
        if second in STRING_OPENERS:
            end_bel = data.find(b"\x07", at + 2) if second == ord("]") else -1
            end_st = data.find(b"\x1b\\", at + 2)
            ends = [e for e in (end_bel, end_st) if e >= 0]
            if not ends:
                return 0
            end = min(ends)
            body = data[at + 2 : end]
            self._string(STRING_OPENERS[second], body)
            return end - at + (1 if end == end_bel else 2)
        return 2  # ESC 7, ESC 8, charset choices: nothing the checks need

    def _number(self, parameters, index, default):
        values = parameters.split(";") if parameters else []
        if index < len(values) and values[index].isdigit() and int(values[index]) > 0:
            return int(values[index])
        return default

    def _control(self, parameters, intermediates, final):
        n = self._number(parameters, 0, 1)
        full = "\x1b[" + parameters + intermediates + final
        for name, query in QUERIES:
            if full == query:
                self.queries.append(name)
                return
        if parameters.startswith("?") and final in "hl":
            for mode in parameters[1:].split(";"):
                if mode == "7":
                    self.autowrap = final == "h"
            return
        if parameters.startswith(("?", ">", "<", "=")) or intermediates:
            return  # graphics attributes set, modes and other settings: nothing drawn
        if final in "Hf":
            self.row = min(self._number(parameters, 0, 1), self.rows) - 1
            self.column = min(self._number(parameters, 1, 1), self.columns) - 1
        elif final == "A":
            self.row = max(0, self.row - n)
        elif final in "Be":
            self.row = min(self.rows - 1, self.row + n)
        elif final in "Ca":
            self.column = min(self.columns - 1, self.column + n)
        elif final == "D":
            self.column = max(0, min(self.column, self.columns - 1) - n)
        elif final == "E":
            self.row, self.column = min(self.rows - 1, self.row + n), 0
        elif final == "F":
            self.row, self.column = max(0, self.row - n), 0
        elif final in "G`":
            self.column = min(n, self.columns) - 1
        elif final == "d":
            self.row = min(n, self.rows) - 1
        elif final == "X":
            for c in range(self.column, min(self.columns, self.column + n)):
                self.cells[self.row][c] = " "
        elif final == "b":
            for _ in range(n):
                self._put(self.last)
        elif final == "K":
            mode = self._number(parameters, 0, 0)
            first, last = {0: (self.column, self.columns), 1: (0, self.column + 1)}.get(mode, (0, self.columns))
            for c in range(first, min(last, self.columns)):
                self.cells[self.row][c] = " "
        elif final == "J":
            mode = self._number(parameters, 0, 0)
            rows = {0: range(self.row + 1, self.rows), 1: range(0, self.row)}.get(mode, range(self.rows))
            for r in rows:
                self.cells[r] = [" "] * self.columns
            if mode in (0, 1):
                self._control(str(mode), "", "K")
        elif final in "mtrsuhl":
            pass  # colours, window operations, scroll region, cursor saves
        else:
            self.faults.append(f"unknown control sequence {full!r}")

    def _string(self, kind, body):
        place = (self.row, self.column)
        if kind == "apc" and body.startswith(b"G"):
            if b"a=q" in body:
                if b"i=31" in body:
                    self.queries.append("kitty")
            elif b"a=T" in body:
                self._kitty_chunk = b""
                self._kitty_place = place
                self._kitty_data(body)
            elif b"a=d" not in body and hasattr(self, "_kitty_chunk"):
                self._kitty_data(body)
        elif kind == "dcs":
            match = re.match(rb"[0-9;]*q\"1;1;(\d+);(\d+)", body)
            if match:
                self.images.append(("sixel", *place, int(match.group(1)), int(match.group(2))))
            elif re.match(rb"[0-9;]*q", body):
                self.faults.append("a sixel image without its size")
        elif kind == "osc" and body.startswith(b"1337;File="):
            match = re.search(rb"width=(\d+)px;height=(\d+)px", body)
            if match:
                self.images.append(("iterm2", *place, int(match.group(1)), int(match.group(2))))

    def _kitty_data(self, body):
        semicolon = body.find(b";")
        self._kitty_chunk += body[semicolon + 1 :]
        if b"m=1" not in body[:semicolon]:
            import base64

            png = base64.b64decode(self._kitty_chunk)
            width, height = struct.unpack(">II", png[16:24])
            self.images.append(("kitty", *self._kitty_place, width, height))
            del self._kitty_chunk


class ScriptedTerminal:
    """The program on a pseudo-terminal of `columns` x `rows`, answered as `profile`."""

    def __init__(self, argv, env, columns, rows, profile, cwd, split=None, gap=0.0, held=False):
        """The replies to the queries of one write are sent in two pieces when `split` is
        given, its first `split` bytes and the rest `gap` seconds later; with `held`, no
        reply goes before release()."""
        self.profile = PROFILES[profile]
        self.screen = Screen(columns, rows)
        self.split, self.gap, self.held = split, gap, held
        self.waiting_replies = []
        self.replies = []  # (time due, bytes)
        self.answered = 0
        self.output = b""
        self.status = None
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            try:
                self._set_size(0, columns, rows)
                os.chdir(cwd)
                os.execve(argv[0], argv, env)
            finally:
                os._exit(127)
        self.started = time.monotonic()

    @staticmethod
    def _set_size(fd, columns, rows):
        size = struct.pack("HHHH", rows, columns, columns * CELL_WIDTH, rows * CELL_HEIGHT)
        fcntl.ioctl(fd, termios.TIOCSWINSZ, size)

    def resize(self, columns, rows):
        self._set_size(self.fd, columns, rows)
        self.screen.resize(columns, rows)

    def _reply(self, name):
        if name == "cell":
            reply = f"\x1b[6;{CELL_HEIGHT};{CELL_WIDTH}t"
        elif name == "area":
            reply = f"\x1b[4;{self.screen.rows * CELL_HEIGHT};{self.screen.columns * CELL_WIDTH}t"
        else:
            reply = self.profile.get(name)
        return reply or ""

    def _answer(self, names):
        """The replies to queries written together go back together, as a terminal sends them."""
        batch = "".join(self._reply(name) for name in names)
        if not batch:
            return
        if self.held:
            self.waiting_replies.append(batch)
        else:
            self._schedule(batch)

    def release(self):
        """Sends the replies held so far, and those to come, as they are due."""
        self.held = False
        for reply in self.waiting_replies:
            self._schedule(reply)
        self.waiting_replies = []

    def replies_sent(self):
        return not self.replies and not self.waiting_replies

    def _schedule(self, reply):
        data = reply.encode()
        due = max([time.monotonic()] + [t for t, _ in self.replies])
        pieces = [data] if self.split is None else [data[: self.split], data[self.split :]]
        for i, piece in enumerate(p for p in pieces if p):
            self.replies.append((due + (self.gap if i > 0 else 0.0), piece))

    def pump(self, seconds):
        """Reads output, answers queries, and sends replies due, for up to `seconds`."""
        end = time.monotonic() + seconds
        while True:
            now = time.monotonic()
            while self.replies and self.replies[0][0] <= now:
                os.write(self.fd, self.replies.pop(0)[1])
            timeout = end - now
            if self.replies:
                timeout = min(timeout, self.replies[0][0] - now)
            if timeout < 0:
                return
            ready, _, _ = select.select([self.fd], [], [], max(0.0, timeout))
            if ready:
                try:
                    data = os.read(self.fd, 65536)
                except OSError:
                    data = b""
                if not data:
                    self._reap(block=True)
                    return
                self.output += data
                self.screen.feed(data)
                self._answer(self.screen.queries[self.answered :])
                self.answered = len(self.screen.queries)
            elif time.monotonic() >= end:
                return

    def wait_for(self, condition, seconds=20.0, what=""):
        """Pumps until `condition(self)` holds; raises with the screen when it does not."""
        end = time.monotonic() + seconds
        while not condition(self):
            if self.status is not None or time.monotonic() >= end:
                raise AssertionError(f"timed out waiting for {what}\n{self.screen.text()}\n{self.tail()}")
            self.pump(0.05)

    def wait_text(self, text, seconds=20.0):
        self.wait_for(lambda t: text in t.screen.text(), seconds, repr(text))

    def quiet(self, seconds=0.3):
        """Pumps until nothing has come for `seconds`."""
        while True:
            before = len(self.output)
            self.pump(seconds)
            if len(self.output) == before or self.status is not None:
                return

    def type(self, text):
        os.write(self.fd, text.encode())

    def tail(self):
        return "--- output's end ---\n" + self.output[-600:].decode("utf-8", "replace")

    def _reap(self, block):
        if self.status is None:
            pid, status = os.waitpid(self.pid, 0 if block else os.WNOHANG)
            if pid != 0:
                self.status = status

    def wait_exit(self, seconds=20.0):
        end = time.monotonic() + seconds
        while self.status is None and time.monotonic() < end:
            self.pump(0.1)
            self._reap(block=False)
        if self.status is None:
            self.kill()
            raise AssertionError("the program did not end\n" + self.screen.text())
        return os.waitstatus_to_exitcode(self.status)

    def kill(self):
        if self.status is None:
            os.kill(self.pid, signal.SIGKILL)
            self._reap(block=True)

    def close(self):
        self.kill()
        os.close(self.fd)
