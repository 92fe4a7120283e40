"""A program run in a pseudo-terminal of its own and watched from outside:
what it writes, when it sits waiting for a key, and the kernel's accounting
of its processor time, wakeups, writes and memory."""
import errno
import fcntl
import os
import platform
import select
import signal
import struct
import termios
import time

import processes
from requirements import pyte

# System calls that wait for input, with the argument that holds the deadline
# and how "no deadline" reads there: poll's and epoll's -1, the others' NULL.
_INPUT_WAITS = {
    "x86_64": {0: None, 7: (2, "minus one"), 23: (4, "null"), 232: (3, "minus one"),
               270: (4, "null"), 271: (2, "null"), 281: (3, "minus one"), 441: (3, "null")},
    "aarch64": {63: None, 22: (3, "minus one"), 72: (4, "null"), 73: (2, "null"), 441: (3, "null")},
}
_WAITS = _INPUT_WAITS.get(platform.machine(), {})


def _no_deadline(value, form):
    if form == "null":
        return value == 0
    return value & 0xFFFFFFFF == 0xFFFFFFFF


class ChildEnded(RuntimeError):
    pass


class PtyChild:
    """argv started on the slave side of a new pseudo-terminal of columns x rows,
    as the leader of its own session with that terminal as its controlling one."""

    def __init__(self, argv, columns, rows, environment=None):
        self.columns, self.rows = columns, rows
        master, slave = os.openpty()
        self._set_size(master, columns, rows)
        # The same terminal for every run, whatever the one the benchmark runs in.
        environment = dict(os.environ if environment is None else environment,
                           TERM="xterm-256color", COLORTERM="truecolor")
        slave_name = os.ttyname(slave)
        # posix_spawn: a vfork in C, so the child's clock holds nearly nothing but the program.
        self.started = time.monotonic()
        self.pid = os.posix_spawnp(
            argv[0], argv, environment, setsid=True,
            file_actions=[(os.POSIX_SPAWN_OPEN, 0, slave_name, os.O_RDWR, 0),
                          (os.POSIX_SPAWN_DUP2, 0, 1), (os.POSIX_SPAWN_DUP2, 0, 2)])
        os.close(slave)
        self.fd = master
        os.set_blocking(master, False)
        self.clock = processes.cpu_clock_of(self.pid)
        self.output = bytearray()
        self.arrivals = []  # (end offset in output, monotonic time it was read)
        self.rusage = None
        self.status = None
        self.screen = pyte.Screen(columns, rows)
        self._stream = pyte.ByteStream(self.screen)
        self._fed = 0

    @staticmethod
    def _set_size(fd, columns, rows):
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))

    # --- output -----------------------------------------------------------
    def read(self, timeout):
        """Reads what is there, waiting up to timeout for the first of it; returns the bytes read."""
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return 0
        got = 0
        while True:
            try:
                chunk = os.read(self.fd, 1 << 16)
            except OSError as error:
                if error.errno in (errno.EAGAIN, errno.EIO):
                    break
                raise
            if not chunk:
                break
            self.output += chunk
            got += len(chunk)
        if got:
            self.arrivals.append((len(self.output), time.monotonic()))
        return got

    def feed_screen(self, upto=None):
        """Brings the emulated screen up to what was written (or up to offset upto)."""
        end = len(self.output) if upto is None else upto
        if end > self._fed:
            self._stream.feed(bytes(self.output[self._fed:end]))
            self._fed = end
        return self.screen

    # --- state ------------------------------------------------------------
    def _proc(self, name):
        with open(f"/proc/{self.pid}/{name}") as file:
            return file.read()

    def waiting_for_input(self):
        """True while the main thread sleeps in a wait for input that has no deadline."""
        try:
            fields = self._proc("syscall").split()
        except (FileNotFoundError, ProcessLookupError):
            raise ChildEnded(self.describe_end()) from None
        if not fields or fields[0] == "running" or not fields[0].isdigit():
            return False
        number = int(fields[0])
        if number not in _WAITS:
            return False
        rule = _WAITS[number]
        return rule is None or _no_deadline(int(fields[1 + rule[0]], 16), rule[1])

    def wait_until_waiting(self, limit=20.0, after_output=False):
        """Reads on until the child waits for a key; after_output: only once something new was written
        (a signal or key may not have woken it yet). Returns the time it was seen waiting."""
        deadline = time.monotonic() + limit
        start_length = len(self.output)
        while time.monotonic() < deadline:
            self.read(0.0005)
            self.check_alive()
            if after_output and len(self.output) == start_length:
                continue
            if self.waiting_for_input():
                seen = time.monotonic()
                self.read(0)  # what it wrote before it sat down
                return seen
        raise TimeoutError(f"{self.describe()} did not sit waiting for a key within {limit} s")

    def wait_for_cell(self, row, column, test, limit=5.0):
        """Reads on until the emulated cell passes test(char); returns when that output arrived."""
        deadline = time.monotonic() + limit
        while True:
            # Fed as each chunk comes, so the time is that of the chunk that completed the cell.
            if self.read(min(0.05, max(0.0, deadline - time.monotonic()))):
                self.feed_screen()
                if test(self.screen.buffer[row][column]):
                    return self.arrivals[-1][1]
            elif time.monotonic() >= deadline:
                raise TimeoutError(f"{self.describe()}: cell {row},{column} did not change as expected")
            self.check_alive()

    def check_alive(self):
        if self.status is None:
            pid, status, usage = os.wait4(self.pid, os.WNOHANG)
            if pid:
                self.status, self.rusage = status, usage
        if self.status is not None:
            raise ChildEnded(self.describe_end())

    def cpu_seconds(self):
        return processes.cpu_seconds(self.clock)

    def peak_memory_kib(self):
        return processes.peak_memory_kib(self.pid)

    def context_switches(self):
        return processes.context_switches(self.pid)

    def write_calls(self):
        return processes.write_calls(self.pid)

    # --- input and control ------------------------------------------------
    def type(self, keys):
        os.write(self.fd, keys)

    def type_once_raw(self, keys):
        """Types keys once the program has put the terminal in raw mode (its first
        bytes are out), so the line discipline does not echo them; they wait in the
        input queue."""
        while not self.output:
            self.read(0.01)
            self.check_alive()
        self.type(keys)

    def resize(self, columns, rows):
        """Resizes the terminal (the kernel sends SIGWINCH) and the emulated screen."""
        self.feed_screen()
        self._set_size(self.fd, columns, rows)
        self.screen.resize(rows, columns)
        self.columns, self.rows = columns, rows

    def signal(self, number):
        os.kill(self.pid, number)

    def finish(self, keys=b"\x03", limit=5.0):
        """Asks it to end with keys (Ctrl+C), kills it if it does not; returns its rusage."""
        if self.status is None:
            try:
                self.type(keys)
            except OSError:
                pass
            deadline = time.monotonic() + limit
            while self.status is None and time.monotonic() < deadline:
                self.read(0.01)
                pid, status, usage = os.wait4(self.pid, os.WNOHANG)
                if pid:
                    self.status, self.rusage = status, usage
            if self.status is None:
                os.kill(self.pid, signal.SIGKILL)
                _, self.status, self.rusage = os.wait4(self.pid, 0)
        os.close(self.fd)
        return self.rusage

    def describe(self):
        return f"process {self.pid}"

    def describe_end(self):
        tail = bytes(self.output[-300:]).decode("utf-8", "replace")
        return f"{self.describe()} ended (status {self.status}); its last output: {tail!r}"
