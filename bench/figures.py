"""Samples and how they are printed: minimum, median and maximum of each figure,
and the ratio to its anchor, pair by pair where both come from the same run."""
import statistics


class Samples:
    def __init__(self, unit, scale=1.0, digits=2):
        self.unit, self.scale, self.digits = unit, scale, digits
        self.values = []

    def add(self, value):
        self.values.append(value)

    def extend(self, values):
        self.values.extend(values)

    def median(self):
        return statistics.median(self.values)

    def spread(self):
        if not self.values:
            return "-"
        low, middle, high = (value * self.scale for value in
                             (min(self.values), self.median(), max(self.values)))
        if low == high:
            return f"{middle:.{self.digits}f} {self.unit}"
        return f"{low:.{self.digits}f} / {middle:.{self.digits}f} / {high:.{self.digits}f} {self.unit}"


def pair_ratios(numerators, denominators):
    """The ratio run by run, so a machine that drifts between runs shows up as spread, not as bias."""
    ratios = Samples("x", digits=2)
    ratios.extend(a / b for a, b in zip(numerators.values, denominators.values) if b)
    return ratios


def median_ratio(numerator, denominator):
    ratios = Samples("x", digits=2)
    if numerator.values and denominator.values and denominator.median():
        ratios.add(numerator.median() / denominator.median())
    return ratios


class Report:
    """Rows of figure, program's value, anchor and ratio, printed as a table at the end."""

    def __init__(self):
        self.rows = []

    def section(self, title):
        self.rows.append(("section", title))

    def row(self, figure, program, anchor="", ratio=None, note=""):
        self.rows.append(("row", figure, program.spread() if hasattr(program, "spread") else program,
                          anchor.spread() if hasattr(anchor, "spread") else anchor,
                          ratio.spread() if ratio is not None and ratio.values else "", note))

    def print(self):
        widths = [0, 0, 0, 0]
        for entry in self.rows:
            if entry[0] == "row":
                for index in range(4):
                    widths[index] = max(widths[index], len(entry[1 + index]))
        for entry in self.rows:
            if entry[0] == "section":
                print(f"\n{entry[1]}")
                continue
            _, figure, program, anchor, ratio, note = entry
            line = (f"  {figure:<{widths[0]}}  {program:<{widths[1]}}  {anchor:<{widths[2]}}  "
                    f"{ratio:<{widths[3]}}")
            print(line.rstrip() + (f"   {note}" if note else ""))
