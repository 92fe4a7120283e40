"""Reads a tmux pane captured with escape sequences (capture-pane -e -N) from
stdin and prints how each cell looks, one row a line: its character and the
background it shows, and for a cell that is not blank the foreground and
boldness too. A blank's foreground does not show, so two pictures that look
the same print the same whatever pen their blanks were written in."""
import re
import sys

from pane_colours import apply

DEFAULT = {"fg": "default", "bg": "default", "reverse": False, "bold": False}


def main():
    state = dict(DEFAULT)
    token = re.compile(r"\x1b\[([0-9;]*)m|\x1b[^a-zA-Z]*[a-zA-Z]|(.)", re.S)
    for line in sys.stdin.read().split("\n"):
        cells = []
        for match in token.finditer(line):
            if match.group(0).startswith("\x1b["):
                if match.group(0).endswith("m"):
                    apply(match.group(1), state)
                continue
            if match.group(2) is None:
                continue
            foreground, background = state["fg"], state["bg"]
            if state["reverse"]:
                foreground, background = background, foreground
            look = match.group(2) + background
            if match.group(2) != " ":
                look += "/" + foreground + ("/bold" if state["bold"] else "")
            cells.append(look)
        # Cells past the end of the line were never written, or erased in the terminal's own colours.
        while cells and cells[-1] == " default":
            cells.pop()
        print(" ".join(cells))


if __name__ == "__main__":
    main()
