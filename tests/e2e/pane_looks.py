"""Reads a tmux pane captured with escape sequences (capture-pane -e -N) from
stdin and prints how each cell looks, one row a line: its character and the
background it shows, and for a cell that is not blank the foreground and
boldness too. A blank's foreground does not show, so two pictures that look
the same print the same whatever pen their blanks were written in."""
import sys

from pane_colours import cells


def main():
    text = sys.stdin.read()
    rows = {}
    for row, _, character, state in cells(text):
        foreground, background = state["fg"], state["bg"]
        if state["reverse"]:
            foreground, background = background, foreground
        look = character + background
        if character != " ":
            look += "/" + foreground + ("/bold" if state["bold"] else "")
        rows.setdefault(row, []).append(look)
    for row in range(1, text.count("\n") + 2):
        looks = rows.get(row, [])
        # Cells past the end of the line were never written, or erased in the terminal's own colours.
        while looks and looks[-1] == " default":
            looks.pop()
        print(" ".join(looks))


if __name__ == "__main__":
    main()
