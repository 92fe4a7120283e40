"""The kernel's accounting of a running process, read from outside it."""
import ctypes
import os
import time


def _libc():
    libc = ctypes.CDLL(None, use_errno=True)
    libc.clock_getcpuclockid.argtypes = [ctypes.c_int, ctypes.POINTER(ctypes.c_int)]
    return libc


_LIBC = _libc()


def cpu_clock_of(pid):
    """The process's CPU-time clock: all its threads, the ended ones too, in nanoseconds."""
    clock = ctypes.c_int()
    failure = _LIBC.clock_getcpuclockid(pid, ctypes.byref(clock))
    if failure:
        raise OSError(failure, os.strerror(failure))
    return clock.value


def cpu_seconds(clock):
    return time.clock_gettime_ns(clock) / 1e9


def peak_memory_kib(pid):
    with open(f"/proc/{pid}/status") as file:
        for line in file:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM in /proc status")


def context_switches(pid):
    """Voluntary and involuntary switches, summed over the threads that are alive."""
    voluntary = involuntary = 0
    for thread in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{thread}/status") as file:
                for line in file:
                    if line.startswith("voluntary_ctxt_switches:"):
                        voluntary += int(line.split()[1])
                    elif line.startswith("nonvoluntary_ctxt_switches:"):
                        involuntary += int(line.split()[1])
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return voluntary, involuntary


def write_calls(pid):
    """Write system calls made so far by the whole process (syscw of /proc io)."""
    with open(f"/proc/{pid}/io") as file:
        for line in file:
            if line.startswith("syscw:"):
                return int(line.split()[1])
    raise RuntimeError("no syscw in /proc io")
