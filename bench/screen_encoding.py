"""The bytes that bring a terminal to a picture, found by a greedy encoder that
tries hard to send few: the yardstick that the program's own output is set against.

A picture is what an emulated screen (pyte) shows: a glyph and two colours a cell.
The encoder paints only the cells that differ from what the terminal shows, in
reading order. For each it takes the cheapest way to get there (cursor position,
relative moves, line feed, or rewriting the few cells between with the pen it
has) and the cheapest of the ways to draw the same picture (a blank of colour X
is also a full block in X; an upper half block in A over B is also a lower half
block in B over A), looking one cell ahead for the pen. Runs of blanks are erased
with ECH or EL in the background colour. It assumes the terminal's usual
behaviour: autowrap off, background colour erase, and 24-bit colours. It does not
use REP, which not every terminal knows. Being greedy, it may miss the true
minimum by a little; so a program's bytes divided by these are, if anything, an
underestimate of how much it sends beyond the least."""

from collections import namedtuple

from requirements import pyte

UPPER, LOWER, FULL = "\u2580", "\u2584", "\u2588"


def _erase_in_display(self, how=0, *args, **kwargs):
    """ED as terminals do it: every cell of the lines, also those never written
    (pyte's own erases only the cells it has stored)."""
    lines = {0: range(self.cursor.y + 1, self.lines), 1: range(self.cursor.y)}.get(how, range(self.lines))
    self.dirty.update(lines)
    for y in lines:
        line = self.buffer[y]
        for x in range(self.columns):
            line[x] = self.cursor.attrs
    if how in (0, 1):
        self.erase_in_line(how)


pyte.Screen.erase_in_display = _erase_in_display
_ANSI_NAMES = ["black", "red", "green", "brown", "blue", "magenta", "cyan", "white"]
_LOOK_THROUGH = 5  # rewriting more cells than this never beats a relative move


def _colour(value, slot):
    # The default foreground and background are two different colours.
    return f"default-{slot}" if value == "default" else value


def cell_of(char, strict=True):
    """strict: a cell with attributes is refused, else it is marked so it matches no plain cell."""
    glyph = char.data
    for attribute in ("bold", "italics", "underscore", "strikethrough", "reverse", "blink"):
        if getattr(char, attribute, False):
            if strict:
                raise ValueError(f"the encoder knows colours only, not {attribute}")
            glyph += f"<{attribute}>"
    return (glyph, _colour(char.fg, "fg"), _colour(char.bg, "bg"))


# What a terminal shows and the state that the next bytes it gets depend on.
Snapshot = namedtuple("Snapshot", "columns rows picture cursor hidden pen autowrap_off")


def snapshot(screen, strict=True):
    picture = {(row, column): cell_of(screen.buffer[row][column], strict)
               for row in range(screen.lines) for column in range(screen.columns)}
    pen = (_colour(screen.cursor.attrs.fg, "fg"), _colour(screen.cursor.attrs.bg, "bg"))
    return Snapshot(screen.columns, screen.lines, picture, (screen.cursor.y, screen.cursor.x),
                    screen.cursor.hidden, pen, pyte.modes.DECAWM not in screen.mode)


def visual_key(cell):
    """Cells with the same key look the same."""
    glyph, fg, bg = cell
    if glyph == " ":
        return ("uniform", bg)
    if glyph == FULL or (glyph in (UPPER, LOWER) and fg == bg):
        return ("uniform", fg)
    if glyph == UPPER:
        return ("halves", fg, bg)
    if glyph == LOWER:
        return ("halves", bg, fg)
    return ("glyph", glyph, fg, bg)


def _expressible(form):
    _, fg, bg = form
    return not (fg or "").startswith("default-bg") and not (bg or "").startswith("default-fg")


def forms_of(cell):
    """The (glyph, foreground, background) ways to draw the cell; None: any colour."""
    key = visual_key(cell)
    if key[0] == "uniform":
        candidates = [(" ", None, key[1]), (FULL, key[1], None)]
    elif key[0] == "halves":
        candidates = [(UPPER, key[1], key[2]), (LOWER, key[2], key[1])]
    else:
        candidates = []
    # The cell as it was drawn can always be drawn so again.
    return [form for form in candidates if _expressible(form)] + [cell]


def _sgr_part(colour, slot):
    base = 30 if slot == "fg" else 40
    if colour.startswith("default-"):
        return str(base + 9)
    if colour in _ANSI_NAMES:
        return str(base + _ANSI_NAMES.index(colour))
    red, green, blue = (int(colour[i:i + 2], 16) for i in (0, 2, 4))
    return f"{base + 8};2;{red};{green};{blue}"


def _cup(row, column):
    if row == 0 and column == 0:
        return "\x1b[H"
    if column == 0:
        return f"\x1b[{row + 1}H"
    return f"\x1b[{row + 1};{column + 1}H"


def _repeat_or_csi(count, single, final):
    csi = f"\x1b[{count}{final}" if count > 1 else f"\x1b[{final}"
    return min(single * count, csi, key=len) if single else csi


class Encoder:
    def __init__(self, width, rows, shown, pen=None, cursor=None, autowrap_off=True):
        self.width, self.rows = width, rows
        self.shown = dict(shown)  # position -> cell, or None where unknown
        self.pen = pen  # (fg, bg); None: unknown, the first SGR resets
        self.cursor = cursor  # (row, column) or None: unknown
        self.autowrap_off = autowrap_off
        self.out = []

    def emit(self, text):
        self.out.append(text)

    def bytes(self):
        return "".join(self.out).encode()

    # --- colours --------------------------------------------------------
    def _sgr(self, form, pen):
        parts = []
        if pen is None:
            parts.append("0")
            pen = ("default-fg", "default-bg")
        _, fg, bg = form
        if fg is not None and fg != pen[0]:
            parts.append(_sgr_part(fg, "fg"))
        if bg is not None and bg != pen[1]:
            parts.append(_sgr_part(bg, "bg"))
        after = (fg if fg is not None else pen[0], bg if bg is not None else pen[1])
        return ("\x1b[" + ";".join(parts) + "m" if parts else ""), after

    def _choose_form(self, cell, next_cell):
        best = None
        for form in forms_of(cell):
            text, after = self._sgr(form, self.pen)
            cost = len(text)
            if next_cell is not None:
                cost += min(len(self._sgr(other, after)[0]) for other in forms_of(next_cell))
            if best is None or cost < best[0]:
                best = (cost, form, text, after)
        return best[1], best[2], best[3]

    # --- cursor ---------------------------------------------------------
    def _rewrite(self, row, start, end):
        """The shown cells start..end-1 written again with the pen as it is, or None."""
        if self.pen is None or end - start > _LOOK_THROUGH:
            return None
        text = ""
        for column in range(start, end):
            cell = self.shown.get((row, column))
            if cell is None:
                return None
            fitting = [form for form in forms_of(cell)
                       if form[1] in (None, self.pen[0]) and form[2] in (None, self.pen[1])]
            if not fitting:
                return None
            text += fitting[0][0]
        return text

    def _horizontal(self, row, start, end):
        if end == start:
            return ""
        if end > start:
            options = [_repeat_or_csi(end - start, "", "C")]
            rewrite = self._rewrite(row, start, end)
            if rewrite is not None:
                options.append(rewrite)
        else:
            options = [_repeat_or_csi(start - end, "\b", "D")]
        if end > 0:
            rewrite = self._rewrite(row, 0, end)
            options.append("\r" + (rewrite if rewrite is not None else _repeat_or_csi(end, "", "C")))
        else:
            options.append("\r")
        return min(options, key=lambda text: len(text.encode()))

    def move_to(self, row, column):
        options = [_cup(row, column)]
        if self.cursor is not None:
            at_row, at_column = self.cursor
            if row > at_row:
                vertical = _repeat_or_csi(row - at_row, "\n", "B")
            elif row < at_row:
                vertical = min("\x1bM" * (at_row - row), _repeat_or_csi(at_row - row, "", "A"), key=len)
            else:
                vertical = ""
            options.append(vertical + self._horizontal(row, at_column, column))
        self.emit(min(options, key=lambda text: len(text.encode())))
        self.cursor = (row, column)

    # --- cells ----------------------------------------------------------
    def _blank_run(self, row, column, colour, to_paint, target):
        length = 0
        while (row, column + length) in to_paint and \
                visual_key(target[(row, column + length)]) == ("uniform", colour):
            length += 1
        return length

    def paint(self, target, positions):
        to_paint = set(positions)
        order = sorted(positions)
        index = 0
        while index < len(order):
            row, column = order[index]
            if (row, column) not in to_paint:
                index += 1
                continue
            cell = target[(row, column)]
            if self.cursor != (row, column):
                self.move_to(row, column)
            key = visual_key(cell)
            if key[0] == "uniform" and _expressible((" ", None, key[1])):
                run = self._blank_run(row, column, key[1], to_paint, target)
                erase = "\x1b[K" if column + run == self.width else f"\x1b[{run}X"
                skip = 0 if column + run == self.width else len(_repeat_or_csi(run, "", "C"))
                if run > 1 and len(erase) + skip < run:
                    text, self.pen = self._sgr((" ", None, key[1]), self.pen)
                    self.emit(text + erase)
                    for offset in range(run):
                        self.shown[(row, column + offset)] = target[(row, column + offset)]
                        to_paint.discard((row, column + offset))
                    index += 1
                    continue
            following = next((target[p] for p in order[index + 1:index + 2] if p in to_paint), None)
            form, text, self.pen = self._choose_form(cell, following)
            self.emit(text + form[0])
            self.shown[(row, column)] = cell
            to_paint.discard((row, column))
            if column + 1 < self.width:
                self.cursor = (row, column + 1)
            else:
                self.cursor = (row, column) if self.autowrap_off else None
            index += 1

    def finish_cursor(self, row, column, visible, known_visible=None):
        if visible and self.cursor != (row, column):
            self.move_to(row, column)
        if known_visible is None or known_visible != visible:
            self.emit("\x1b[?25h" if visible else "\x1b[?25l")


def _changed(target, shown):
    return [position for position, cell in target.items()
            if shown.get(position) is None or visual_key(shown[position]) != visual_key(cell)]


def encode_picture(shot):
    """Bytes that draw the whole picture of shot on a terminal in an unknown state."""
    target = shot.picture
    counts = {}
    for cell in target.values():
        key = visual_key(cell)
        if key[0] == "uniform" and _expressible((" ", None, key[1])):
            counts[key[1]] = counts.get(key[1], 0) + 1
    clears = [None] + sorted(counts, key=counts.get, reverse=True)[:3]
    best = None
    for clear in clears:
        encoder = Encoder(shot.columns, shot.rows, {position: None for position in target})
        encoder.emit("\x1b[?7l")
        if clear is not None:
            text, encoder.pen = encoder._sgr((" ", None, clear), None)
            encoder.emit(text + "\x1b[2J")
            encoder.shown = {position: (" ", "default-fg", clear) for position in target}
        encoder.paint(target, _changed(target, encoder.shown))
        encoder.finish_cursor(*shot.cursor, not shot.hidden)
        if best is None or len(encoder.bytes()) < len(best):
            best = encoder.bytes()
    return best


def encode_change(before, after):
    """Bytes that bring a terminal in the state before to the picture after, and how many cells differ."""
    encoder = Encoder(after.columns, after.rows, before.picture, before.pen, before.cursor,
                      before.autowrap_off)
    changed = _changed(after.picture, before.picture)
    encoder.paint(after.picture, changed)
    encoder.finish_cursor(*after.cursor, not after.hidden, not before.hidden)
    return encoder.bytes(), len(changed)


def same_picture(first, second):
    """Whether two snapshots look the same, cursor included."""
    if (first.columns, first.rows) != (second.columns, second.rows):
        return False
    if any(visual_key(first.picture[p]) != visual_key(second.picture[p]) for p in first.picture):
        return False
    if first.hidden != second.hidden:
        return False
    return first.hidden or first.cursor == second.cursor


def scrambled_screen(columns, rows):
    """A screen in a state no encoding may rely on: every cell, the pen and the cursor set oddly."""
    screen = pyte.Screen(columns, rows)
    stream = pyte.ByteStream(screen)
    stream.feed(b"\x1b[1;7;38;2;1;2;3;48;2;4;5;6m" + b"#" * (columns * rows) + b"\x1b[5;7H")
    return screen


def replayed(encoding, screen):
    """The snapshot of screen after it got encoding."""
    pyte.ByteStream(screen).feed(encoding)
    return snapshot(screen, strict=False)
