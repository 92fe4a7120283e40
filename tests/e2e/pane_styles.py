"""Reads a tmux pane captured with escape sequences (capture-pane -e) from
stdin and prints, one a line and sorted, every background colour that the
SGR sequences set ("bg=#rrggbb"), and every SGR parameter that is not a
colour ("sgr=N")."""
import re
import sys

from pane_colours import ANSI, xterm256


def main():
    found = set()
    for params in re.findall(r"\x1b\[([0-9;]*)m", sys.stdin.read()):
        values = [int(p) if p else 0 for p in params.split(";")]
        i = 0
        while i < len(values):
            v = values[i]
            if v in (38, 48) and i + 1 < len(values):
                if values[i + 1] == 2:
                    if v == 48:
                        found.add("bg=#%02x%02x%02x" % tuple(values[i + 2:i + 5]))
                    i += 4
                else:
                    if v == 48:
                        found.add("bg=" + xterm256(values[i + 2]))
                    i += 2
            elif 40 <= v <= 47:
                found.add("bg=" + ANSI[v - 40])
            elif 100 <= v <= 107:
                found.add("bg=" + ANSI[v - 100 + 8])
            elif not (30 <= v <= 37 or 90 <= v <= 97 or v in (39, 49)):
                found.add("sgr=%d" % v)
            i += 1
    print("\n".join(sorted(found)))


if __name__ == "__main__":
    main()
