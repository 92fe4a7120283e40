"""Reads a tmux pane captured with escape sequences (capture-pane -e) from
stdin and prints the colours of one cell: fg=#rrggbb bg=#rrggbb, followed by
" reverse" and " bold" when the cell has those attributes; with "glyph" after
the row and column, the cell's character instead.
Only the SGR forms the program sends are understood: 0, 1, 7, 22, 27,
38;2;r;g;b, 48;2;r;g;b, 38;5;n, 48;5;n, 30-37, 40-47, 90-97, 100-107, 39, 49."""
import re
import sys

ANSI = ["#000000", "#aa0000", "#00aa00", "#aa5500", "#0000aa", "#aa00aa", "#00aaaa", "#aaaaaa",
        "#555555", "#ff5555", "#55ff55", "#ffff55", "#5555ff", "#ff55ff", "#55ffff", "#ffffff"]


def xterm256(n):
    if n < 16:
        return ANSI[n]
    if n >= 232:
        level = 8 + 10 * (n - 232)
        return "#%02x%02x%02x" % (level, level, level)
    n -= 16
    steps = [0, 95, 135, 175, 215, 255]
    return "#%02x%02x%02x" % (steps[n // 36], steps[(n // 6) % 6], steps[n % 6])


def apply(params, state):
    values = [int(p) if p else 0 for p in params.split(";")] if params else [0]
    i = 0
    while i < len(values):
        v = values[i]
        if v == 0:
            state["fg"], state["bg"] = "default", "default"
            state["reverse"] = state["bold"] = False
        elif v in (1, 22):
            state["bold"] = v == 1
        elif v in (7, 27):
            state["reverse"] = v == 7
        elif v in (38, 48) and i + 1 < len(values):
            key = "fg" if v == 38 else "bg"
            if values[i + 1] == 2 and i + 4 < len(values):
                state[key] = "#%02x%02x%02x" % tuple(values[i + 2:i + 5])
                i += 4
            elif values[i + 1] == 5 and i + 2 < len(values):
                state[key] = xterm256(values[i + 2])
                i += 2
        elif 30 <= v <= 37:
            state["fg"] = ANSI[v - 30]
        elif 40 <= v <= 47:
            state["bg"] = ANSI[v - 40]
        elif 90 <= v <= 97:
            state["fg"] = ANSI[v - 90 + 8]
        elif 100 <= v <= 107:
            state["bg"] = ANSI[v - 100 + 8]
        elif v == 39:
            state["fg"] = "default"
        elif v == 49:
            state["bg"] = "default"
        i += 1


DEFAULT = {"fg": "default", "bg": "default", "reverse": False, "bold": False}
TOKEN = re.compile(r"\x1b\[([0-9;]*)m|\x1b[^a-zA-Z]*[a-zA-Z]|(.)", re.S)


def cells(text):
    """Yields (row, column, character, pen) for each cell written in a captured pane,
    rows and columns from 1; the pen is the SGR state as it stands at that cell."""
    state = dict(DEFAULT)
    for row, line in enumerate(text.split("\n"), start=1):
        column = 0
        for match in TOKEN.finditer(line):
            if match.group(0).startswith("\x1b["):
                if match.group(0).endswith("m"):
                    apply(match.group(1), state)
                continue
            if match.group(2) is None:
                continue
            column += 1
            yield row, column, match.group(2), state


def main():
    row, column = int(sys.argv[1]), int(sys.argv[2])
    glyph = len(sys.argv) > 3 and sys.argv[3] == "glyph"
    for number, col, character, state in cells(sys.stdin.read()):
        if number == row and col == column:
            print(character) if glyph else describe(state)
            return
        if number > row:
            break
    # Past the end of the captured line (with -N every cell used is in it): a cell
    # never written or erased in the terminal's own colours.
    print(" ") if glyph else describe(DEFAULT)


def describe(state):
    attributes = "".join(" " + name for name in ("reverse", "bold") if state[name])
    print("fg=%s bg=%s%s" % (state["fg"], state["bg"], attributes))


if __name__ == "__main__":
    main()
