/*
 * Builds the absolute move and, where the row is known, the relative one, and appends whichever
 * takes fewer bytes. The relative move is itself put together from the shortest vertical and
 * horizontal parts.
 */
#include "platform/terminal/CursorMoves.h"

#include <charconv>

namespace orvex {
namespace {

void appendNumber(std::string& out, int value) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// CSI n letter, n left out where it is 1.
void appendRelative(std::string& out, int count, char letter) {
    out += "\x1b[";
    if (count != 1) {
        appendNumber(out, count);
    }
    out += letter;
}

void appendAbsolute(std::string& out, int row, int column) {
    out += "\x1b[";
    // Parameters are 1-based and default to 1: the top left corner is ESC [ H, row 4 column 0 is
    // ESC [ 5 H, and row 0 column 7 needs both, ESC [ 1;8 H.
    if (row != 0 || column != 0) {
        appendNumber(out, row + 1);
        if (column != 0) {
            out += ';';
            appendNumber(out, column + 1);
        }
    }
    out += 'H';
}

// A tie goes to `a`. The result refers to an argument, so a temporary passed in must be used
// within the same expression.
const std::string& shorter(const std::string& a, const std::string& b) {
    return b.size() < a.size() ? b : a;
}

// Within the row, from a known column.
void appendAlongTheRow(std::string& out, int from, int to) {
    if (to > from) {
        appendRelative(out, to - from, 'C');
    } else if (to < from) {
        std::string back;
        appendRelative(back, from - to, 'D');
        std::string fromTheStart = "\r";
        if (to > 0) {
            appendRelative(fromTheStart, to, 'C');
        }
        // From column 10 to 7, three backspaces take 3 bytes, ESC [ 3 D 4 and a carriage return
        // with ESC [ 7 C 5, so the backspaces win.
        out += shorter(shorter(std::string(static_cast<std::size_t>(from - to), '\b'), back), fromTheStart);
    }
}

void appendVertical(std::string& out, int from, int to) {
    if (to > from) {
        std::string down;
        appendRelative(down, to - from, 'B');
        // Line feeds win up to four rows, where both take 4 bytes. They have to leave the column
        // alone, as the move along the row still counts from the old one.
        out += shorter(std::string(static_cast<std::size_t>(to - from), '\n'), down);
    } else if (to < from) {
        appendRelative(out, from - to, 'A');
    }
}

// The relative way: down or up, then along the row (from column 0 when the
// column is unknown, after a carriage return).
void appendRelativeMove(std::string& out, CursorPlace from, int row, int column) {
    if (from.column < 0) {
        out += '\r';
        from.column = 0;
    }
    appendVertical(out, from.row, row);
    appendAlongTheRow(out, from.column, column);
}

} // namespace

void appendCursorMove(std::string& out, CursorPlace from, int row, int column) {
    if (from.row == row && from.column == column) {
        return;
    }
    std::string absolute;
    appendAbsolute(absolute, row, column);
    // Without a known row there is nothing to count from, so only the absolute move will do.
    if (from.row >= 0) {
        std::string relative;
        appendRelativeMove(relative, from, row, column);
        if (relative.size() < absolute.size()) {
            out += relative;
            return;
        }
    }
    out += absolute;
}

std::size_t cursorMoveLength(CursorPlace from, int row, int column) {
    std::string move;
    appendCursorMove(move, from, row, column);
    return move.size();
}

} // namespace orvex
