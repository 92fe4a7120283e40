/*
 * Plays the part of a terminal for tests: it takes the bytes a program writes and keeps the
 * picture they would give. feed collects bytes until a character or control sequence is complete,
 * then put or control changes the grid, the cursor and the pen, the colours used for the next
 * cells. All of this lasts from one feed to the next, so output may be split at any byte. Output
 * that the emulation does not expect is noted in faults_ and reading goes on. firstDifference
 * compares the result with the expected grid and cursor, and reports the faults once those agree.
 */
#include "support/EmulatedTerminal.h"

#include <charconv>
#include <vector>

namespace orvex::testing {

namespace {

// What a cell shows before the program paints it: nothing the program draws.
const TerminalCell unpainted{U'#', Rgb{1, 2, 3}, Rgb{4, 5, 6}};
// erase gives this colour to the cells it blanks, and resetErasedRows knows them again by it.
const Rgb erasedForeground{11, 12, 13};

// Splits parameters at the semicolons and gives -1 for an empty one, so that each caller can
// choose its own default: "5;;7" gives 5, -1, 7. Even an empty string gives one entry, which is
// why callers may read numbers[0] unchecked.
std::vector<int> numbersOf(std::string_view parameters) {
    std::vector<int> numbers;
    while (true) {
        // Without a further semicolon find returns npos, and the minimum turns that into the end
        // of the text.
        const std::size_t end = std::min(parameters.find(';'), parameters.size());
        int value = -1;
        if (end > 0) {
            std::from_chars(parameters.data(), parameters.data() + end, value);
        }
        numbers.push_back(value);
        if (end == parameters.size()) {
            return numbers;
        }
        parameters.remove_prefix(end + 1);
    }
}

// The UTF-8 sequence's length from its first byte.
std::size_t utf8Length(unsigned char first) {
    return first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
}

// Expects exactly one complete sequence, as feed cuts it.
char32_t decodeUtf8(std::string_view bytes) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (bytes.size() == 1) {
        return first;
    }
    // The mask keeps the payload bits of the first byte: 5, 4 or 3 of them for 2, 3 or 4 bytes. E2
    // 96 80 starts with 2, becomes 0x96 with the second byte and 0x2580 with the third.
    char32_t value = first & (0x3F >> (bytes.size() - 1));
    for (std::size_t i = 1; i < bytes.size(); ++i) {
        value = (value << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
    }
    return value;
}

std::string describe(const TerminalCell& cell) {
    auto rgb = [](Rgb c) {
        return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
    };
    // After a colour reset the cell's colour values are only placeholders, so they are not
    // printed.
    if (cell.terminalColours) {
        return "U+" + std::to_string(static_cast<unsigned>(cell.glyph)) + " in the terminal's own colours";
    }
    return "U+" + std::to_string(static_cast<unsigned>(cell.glyph)) + " " + rgb(cell.foreground) + " on " +
           rgb(cell.background);
}

} // namespace

EmulatedTerminal::EmulatedTerminal(int width, int height) : screen_(width, height, unpainted) {}

// Keeps the part of the picture that fits, from the top left corner; cells that are new stay
// unpainted until the program draws them.
void EmulatedTerminal::resize(int width, int height) {
    TerminalGrid resized(width, height, unpainted);
    for (int row = 0; row < std::min(height, screen_.height()); ++row) {
        for (int column = 0; column < std::min(width, screen_.width()); ++column) {
            resized.at(row, column) = screen_.at(row, column);
        }
    }
    screen_ = std::move(resized);
    // The cursor has to be inside the new grid, because put writes at its position without
    // checking.
    row_ = std::min(row_, height - 1);
    column_ = std::min(column_, width - 1);
}

void EmulatedTerminal::pullDown(int rows) {
    // Goes from the bottom up because rows are copied within the same grid; from the top down, a
    // row would be overwritten before it is read. With rows = 2, row 5 takes row 3, and rows 0 and
    // 1 become unpainted. The cursor does not move.
    for (int row = screen_.height() - 1; row >= 0; --row) {
        for (int column = 0; column < screen_.width(); ++column) {
            screen_.at(row, column) = row >= rows ? screen_.at(row - rows, column) : unpainted;
        }
    }
}

// Makes rows that hold nothing but erased cells unpainted again, whatever their background. One
// painted cell, even a blank, keeps the whole row, and so does a cell erased in the terminal's own
// colours.
void EmulatedTerminal::resetErasedRows() {
    for (int row = 0; row < screen_.height(); ++row) {
        bool erased = true;
        for (int column = 0; erased && column < screen_.width(); ++column) {
            const TerminalCell& cell = screen_.at(row, column);
            erased = cell.glyph == U' ' && !cell.terminalColours && cell.foreground == erasedForeground;
        }
        // Runs only if the first loop found the whole row erased.
        for (int column = 0; erased && column < screen_.width(); ++column) {
            screen_.at(row, column) = unpainted;
        }
    }
}

void EmulatedTerminal::feed(std::string_view bytes) {
    for (const char byte : bytes) {
        // An unfinished sequence stays in pending_ when the bytes end, and the next call goes on
        // with it.
        pending_ += byte;
        const auto first = static_cast<unsigned char>(pending_[0]);
        if (first == 0x1b) {
            if (pending_.size() == 1) {
                continue;
            }
            // Only the escape and the byte after it are dropped; what follows is read as ordinary
            // text.
            if (pending_[1] != '[') {
                faults_ += "an escape sequence other than CSI; ";
                pending_.clear();
                continue;
            }
            const auto last = static_cast<unsigned char>(pending_.back());
            // The size check is needed because '[' itself lies in the range of final bytes. For
            // ESC [ 3 1 m the final byte is m and the parameters are the 5 - 3 = 2 characters
            // between, "31".
            if (pending_.size() > 2 && last >= 0x40 && last <= 0x7E) {
                control(static_cast<char>(last), std::string_view(pending_).substr(2, pending_.size() - 3));
                pending_.clear();
            }
            continue;
        }
        if (pending_.size() < utf8Length(first)) {
            continue;
        }
        const std::string character = std::move(pending_);
        // A moved-from string has no specified content, so it is emptied before the next character
        // is collected.
        pending_.clear();
        switch (character[0]) {
        case '\r':
            column_ = 0;
            break;
        case '\n':
            // The grid does not scroll: the cursor stays on the last row and a fault is noted. On
            // other rows a line feed moves down without changing the column.
            if (row_ == screen_.height() - 1) {
                faults_ += "a line feed on the last row scrolls; ";
            } else {
                ++row_;
            }
            break;
        case '\b':
            column_ = std::max(0, column_ - 1);
            break;
        default:
            if (first < 0x20 || first == 0x7F) {
                faults_ += "control character " + std::to_string(first) + "; ";
            } else {
                put(decodeUtf8(character));
            }
        }
    }
}

void EmulatedTerminal::put(char32_t glyph) {
    // Models a terminal that gives characters outside ASCII two columns. The second cell becomes a
    // blank in the pen's colours and the cursor moves on by two; in the last column there is room
    // for the first cell only.
    const bool wide = wideAmbiguous && glyph >= 0x80;
    TerminalCell cell = pen_;
    cell.glyph = glyph;
    screen_.at(row_, column_) = cell;
    if (wide && column_ + 1 < screen_.width()) {
        screen_.at(row_, column_ + 1) =
            TerminalCell{U' ', pen_.foreground, pen_.background, pen_.terminalColours};
        ++column_;
    }
    // Autowrap off: at the last column the cursor stays.
    column_ = std::min(column_ + 1, screen_.width() - 1);
}

void EmulatedTerminal::control(char final, std::string_view parameters) {
    if (!parameters.empty() && parameters[0] == '?') {
        const int mode = numbersOf(parameters.substr(1))[0];
        if (mode == 25) {
            // Mode 25 is the cursor: h shows it and any other final byte hides it.
            cursorVisible_ = final == 'h';
        } else if (!(mode == 7 && final == 'l') && mode != 2004) {
            faults_ += "private mode " + std::to_string(mode) + final + "; ";
        }
        return;
    }
    const std::vector<int> numbers = numbersOf(parameters);
    // A missing or zero parameter counts as 1. Positions are sent from 1 but kept from 0, so
    // "5;10H" gives row 4, column 9, and a bare H the top left corner.
    auto count = [&](std::size_t i) { return i < numbers.size() && numbers[i] > 0 ? numbers[i] : 1; };
    const int lastRow = screen_.height() - 1;
    const int lastColumn = screen_.width() - 1;
    switch (final) {
    case 'H':
        row_ = std::min(count(0) - 1, lastRow);
        column_ = std::min(count(1) - 1, lastColumn);
        break;
    case 'A':
        row_ = std::max(0, row_ - count(0));
        break;
    case 'B':
        row_ = std::min(lastRow, row_ + count(0));
        break;
    case 'C':
        column_ = std::min(lastColumn, column_ + count(0));
        break;
    case 'D':
        column_ = std::max(0, column_ - count(0));
        break;
    case 'G':
        column_ = std::min(count(0) - 1, lastColumn);
        break;
    case 'm':
        colours(parameters);
        break;
    case 'X':
        // The end is exclusive and limited to the right edge, so erasing never runs into the next
        // row. The cursor stays where it is.
        erase(row_, column_, std::min(lastColumn + 1, column_ + count(0)));
        break;
    case 'K':
        // A missing parameter (-1) and 0 both mean from the cursor to the end of the row. Other
        // values are noted as a fault, and the same part is erased.
        if (numbers[0] > 0) {
            faults_ += "EL " + std::string(parameters) + "; ";
        }
        erase(row_, column_, lastColumn + 1);
        break;
    case 'J':
        // Only 2, the whole screen, is expected; a missing parameter is a fault too. The cursor
        // does not move.
        if (numbers[0] != 2) {
            faults_ += "ED " + std::string(parameters) + "; ";
        }
        for (int row = 0; row <= lastRow; ++row) {
            erase(row, 0, lastColumn + 1);
        }
        break;
    case 'L':
    case 'M':
        moveLines(final == 'L' ? count(0) : -count(0));
        break;
    case 'l':
        // Resetting mode 20 makes a line feed keep its column, which is how feed treats it anyway.
        if (parameters != "20") {
            faults_ += "mode " + std::string(parameters) + "l; ";
        }
        break;
    default:
        faults_ += std::string("CSI ") + std::string(parameters) + final + "; ";
    }
}

// IL (`by` > 0) and DL from the cursor's row down, with no scrolling region:
// the lines that come in are erased, and the cursor goes to the first column.
void EmulatedTerminal::moveLines(int by) {
    const int height = screen_.height();
    const int width = screen_.width();
    // Lines are copied from the untouched screen_ into a second grid, so either direction works in
    // any row order. With the cursor on row 3 and by = 2, row 5 takes row 3, and rows 3 and 4 come
    // in; with by = -1, row 3 takes row 4, and the last row comes in.
    TerminalGrid moved = screen_;
    for (int row = row_; row < height; ++row) {
        const int from = row - by;
        if (from >= row_ && from < height) {
            for (int column = 0; column < width; ++column) {
                moved.at(row, column) = screen_.at(from, column);
            }
        }
    }
    screen_ = std::move(moved);
    // Needs screen_ to be the moved grid already, as erase writes straight into it.
    for (int row = row_; row < height; ++row) {
        const int from = row - by;
        if (from < row_ || from >= height) {
            erase(row, 0, width);
        }
    }
    column_ = 0;
}

// Erased cells take the pen's background (background colour erase); their
// foreground differs between terminals, so it is one that no picture has.
void EmulatedTerminal::erase(int row, int from, int to) {
    // Covers the columns from `from` up to but not including `to`; the caller keeps both inside
    // the grid.
    for (int column = from; column < to; ++column) {
        TerminalCell cell = pen_;
        cell.glyph = U' ';
        if (!cell.terminalColours) {
            cell.foreground = erasedForeground;
        }
        screen_.at(row, column) = cell;
    }
}

void EmulatedTerminal::colours(std::string_view parameters) {
    const std::vector<int> numbers = numbersOf(parameters);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // An empty parameter means 0, so a bare "m" resets the colours.
        const int value = numbers[i] < 0 ? 0 : numbers[i];
        if (value == 0) {
            pen_ = TerminalCell{};
            pen_.foreground = Rgb{7, 7, 7}; // the terminal's own colours, never the program's
            pen_.background = Rgb{9, 9, 9};
            pen_.terminalColours = true;
        } else if ((value == 38 || value == 48) && i + 4 < numbers.size() && numbers[i + 1] == 2) {
            const Rgb colour{static_cast<std::uint8_t>(numbers[i + 2]),
                             static_cast<std::uint8_t>(numbers[i + 3]),
                             static_cast<std::uint8_t>(numbers[i + 4])};
            (value == 38 ? pen_.foreground : pen_.background) = colour;
            // Setting one colour ends the terminal's own colours for both. If the program sets
            // only the foreground after a reset, the background keeps the placeholder 9, 9, 9,
            // which shows up as a difference.
            pen_.terminalColours = false;
            // Skips the four numbers just used: in "38;2;10;20;30" the loop goes on after the 30.
            // A sequence that is cut short or uses another colour form fails the condition above,
            // and its numbers are then read one by one.
            i += 4;
        } else {
            faults_ += "SGR " + std::to_string(value) + "; ";
        }
    }
}

// Returns an empty string when size, cells and cursor agree and no fault was noted; otherwise it
// describes the first mismatch, going row by row.
std::string firstDifference(const EmulatedTerminal& terminal, const TerminalGrid& expected,
                            const TerminalCursor& cursor) {
    const TerminalGrid& shown = terminal.screen();
    if (shown.width() != expected.width() || shown.height() != expected.height()) {
        return "another size";
    }
    // A lower half block in B over A looks as the upper half block in A over B.
    auto asUpperHalf = [](TerminalCell cell) {
        // Both spellings are brought to the upper half block with its colours swapped, so the
        // program may draw a cell either way.
        return cell.glyph == U'\u2584' ? TerminalCell{U'\u2580', cell.background, cell.foreground} : cell;
    };
    for (int row = 0; row < expected.height(); ++row) {
        for (int column = 0; column < expected.width(); ++column) {
            const TerminalCell& got = shown.at(row, column);
            const TerminalCell& want = expected.at(row, column);
            const bool atCursor = cursor.visible && cursor.row == row && cursor.column == column;
            auto same = [](const TerminalCell& a, const TerminalCell& b) {
                return a.glyph == b.glyph && sameColours(a, b);
            };
            // Away from the cursor a blank shows its background only.
            auto sameLook = [&](const TerminalCell& a, const TerminalCell& b) {
                // An erased blank has a foreground that no picture has, so comparing it would
                // reject cells that look right.
                if (a.glyph == U' ' && b.glyph == U' ' && !a.terminalColours && !b.terminalColours) {
                    return a.background == b.background;
                }
                return same(asUpperHalf(a), asUpperHalf(b));
            };
            // Under a visible cursor the cell must match exactly, with the blank's foreground and
            // the same half block, so a cell that was merely erased does not pass there.
            if (atCursor ? !same(got, want) : !sameLook(got, want)) {
                return "row " + std::to_string(row) + " column " + std::to_string(column) + " shows " +
                       describe(got) + " instead of " + describe(want);
            }
        }
    }
    const TerminalCursor at = terminal.cursor();
    // The position of a hidden cursor does not matter, only that it is hidden.
    if (at.visible != cursor.visible ||
        (cursor.visible && (at.row != cursor.row || at.column != cursor.column))) {
        return "the cursor is at " + std::to_string(at.row) + "," + std::to_string(at.column) +
               (at.visible ? " shown" : " hidden") + " instead of " + std::to_string(cursor.row) + "," +
               std::to_string(cursor.column) + (cursor.visible ? " shown" : " hidden");
    }
    // Comes last, so a wrong picture is reported before the faults that may have caused it.
    return terminal.faults();
}

} // namespace orvex::testing
