/*
 * Builds the bytes that turn the terminal's present picture into the wanted one. Both render
 * methods lead to renderSpans, which compares wanted cells with the recorded ones and, where they
 * look different, erases a run or hides the cursor, moves it and draws. The record of cells, pen
 * and cursor follows the bytes as they are appended, and later savings are reckoned from it. So
 * the returned strings must reach the terminal whole and in order; after a loss, invalidate makes
 * the next render start over.
 */
#include "platform/terminal/TerminalRenderer.h"

#include "platform/terminal/BlankRuns.h"
#include "platform/terminal/ShownCells.h"
#include "text/Utf8.h"

#include <algorithm>
#include <vector>

namespace orvex {

using namespace shown;

namespace {

constexpr const char* hideSequence = "\x1b[?25l";
constexpr const char* showSequence = "\x1b[?25h";

// One way to draw a cell: its glyph and the pen it needs.
struct Drawing {
    char32_t glyph;
    Rgb foreground;
    Rgb background;
};

// One cell with any other glyph, even a written space, makes the row count as drawn.
bool onlyErased(const TerminalGrid& grid, int row) {
    for (int column = 0; column < grid.width(); ++column) {
        if (grid.at(row, column).glyph != erasedGlyph) {
            return false;
        }
    }
    return true;
}

} // namespace

void TerminalRenderer::invalidate() {
    // The pen and cursor records may be stale from here on; startOver resets them at the next
    // render, before anything relies on them.
    shown_.reset();
}

void TerminalRenderer::resize(int width, int height, bool keepsPicture, int rowsMovedDown) {
    if (shown_ && keepsPicture && rowsMovedDown == 0 && shown_->width() == width &&
        shown_->height() == height) {
        return;
    }
    at_ = CursorPlace{}; // terminals may move the cursor as they take their new size
    if (!shown_ || !keepsPicture) {
        shown_.reset();
        return;
    }
    // Cells that get no copy below stay unknown, so the next render of every cell draws them.
    TerminalGrid resized(width, height, TerminalCell{unknownGlyph, {}, {}});
    for (int row = 0; row < shown_->height(); ++row) {
        // Growing from 24 rows to 25 with one row moved down, old row 0 lands in row 1 and old row
        // 23 in row 24, while row 0 stays unknown. Rows that land outside the new height are
        // dropped.
        const int to = row + rowsMovedDown;
        if (!erasedRowsKept_ && onlyErased(*shown_, row)) {
            continue;
        }
        for (int column = 0; to >= 0 && to < height && column < std::min(width, shown_->width()); ++column) {
            resized.at(to, column) = shown_->at(row, column);
        }
    }
    shown_ = std::move(resized);
    rowsMayMove_ = true;
}

std::optional<int> TerminalRenderer::cursorRow() const {
    // After a glyph of uncertain width only the column is lost, so the row can still be given.
    if (!shown_ || at_.row < 0) {
        return std::nullopt;
    }
    return at_.row;
}

void TerminalRenderer::startOver(int width, int height, std::string& out) {
    shown_.emplace(width, height, TerminalCell{unknownGlyph, {}, {}});
    // Attributes off, so that nothing set by others (bold, underline) stays.
    out += "\x1b[0m";
    foreground_.reset();
    background_.reset();
    // SGR 0 has just put the terminal's own colours in the pen, so cells that want those need no
    // further sequence.
    terminalPen_ = true;
    at_ = CursorPlace{};
    cursorShown_.reset();
}

void TerminalRenderer::hideCursor(std::string& out) {
    // An unknown state (empty) also differs from false, so the sequence is then sent to be sure.
    if (cursorShown_ != false) {
        out += hideSequence;
        cursorShown_ = false;
    }
}

// A few cells between the cursor and where it goes are cheaper written again,
// when the pen draws them as they are.
bool TerminalRenderer::fillsTheGap(int row, int from, int to, std::size_t moveLength, std::string& out) {
    // A blank is written again as a space in the pen, whatever its foreground.
    auto rewritten = [this](const TerminalCell& shown) {
        const TerminalCell cell = asBlank(shown);
        if (isBlank(cell) && !cell.terminalColours && halvesSwap()) {
            // Taking the pen's foreground leaves only the background to decide whether the pen
            // fits.
            return TerminalCell{U' ', foreground_.value_or(Rgb{}), cell.background};
        }
        return cell;
    };
    auto penFits = [this](const TerminalCell& cell) {
        if (cell.terminalColours) {
            return terminalPen_;
        }
        return !terminalPen_ && foreground_ == cell.foreground && background_ == cell.background;
    };
    // This pass only measures, so a refusal leaves the output and the records untouched. If the
    // move takes 4 bytes, three ASCII cells are written again, but four are not, since they save
    // nothing.
    std::size_t length = 0;
    for (int column = from; column < to; ++column) {
        const TerminalCell cell = rewritten(shown_->at(row, column));
        if (!penFits(cell) || !advancesByOne(cell.glyph)) {
            return false;
        }
        length += utf8Length(cell.glyph);
        if (length >= moveLength) {
            return false;
        }
    }
    for (int column = from; column < to; ++column) {
        write(out, row, column, rewritten(shown_->at(row, column)));
    }
    return true;
}

void TerminalRenderer::moveTo(std::string& out, int row, int column) {
    if (at_.row == row && at_.column == column) {
        return;
    }
    const std::size_t moveLength = cursorMoveLength(at_, row, column);
    // Rewriting only works forwards in the same row, from a known column and with a known pen.
    if (at_.row == row && at_.column >= 0 && at_.column < column && (terminalPen_ || background_) &&
        fillsTheGap(row, at_.column, column, moveLength, out)) {
        return;
    }
    appendCursorMove(out, at_, row, column);
    at_ = CursorPlace{row, column};
}

void TerminalRenderer::write(std::string& out, int row, int column, const TerminalCell& cell) {
    appendUtf8(out, cell.glyph);
    // What was sent is recorded, which may be a half block the other way up from the one wanted;
    // showsAs compares looks, not glyphs.
    shown_->at(row, column) = cell;
    if (advancesByOne(cell.glyph)) {
        // With autowrap off the cursor stays in the last column: after column 79 of 80 it is still
        // at 79.
        at_ = CursorPlace{row, std::min(column + 1, shown_->width() - 1)};
    } else {
        // A column of -1 matches no target and rules out filling a gap, so the next moveTo sends a
        // real move.
        at_ = CursorPlace{row, -1};
    }
}

void TerminalRenderer::appendPen(std::string& out, Rgb foreground, Rgb background) const {
    // A colour not known counts as new. The pen's record is left alone here, so draw can try two
    // ways from the same starting pen.
    const bool newForeground = foreground_ != foreground;
    const bool newBackground = background_ != background;
    // Monochrome sets both at once.
    if ((newForeground && newBackground) ||
        (depth_ == ColourDepth::Monochrome && (newForeground || newBackground))) {
        appendColours(out, foreground, background, depth_);
    } else if (newForeground) {
        appendForeground(out, foreground, depth_);
    } else if (newBackground) {
        appendBackground(out, background, depth_);
    }
}

void TerminalRenderer::draw(std::string& out, int row, int column, const TerminalCell& cell,
                            bool underCursor) {
    if (cell.terminalColours) {
        if (!terminalPen_) {
            out += "\x1b[0m";
        }
        terminalPen_ = true;
        // The terminal's own colours have no known RGB value, so the next coloured cell must send
        // both of its colours.
        foreground_.reset();
        background_.reset();
        write(out, row, column, cell);
        return;
    }
    Drawing way{cell.glyph, cell.foreground, cell.background};
    if (isBlank(cell) && !underCursor && halvesSwap() && foreground_) {
        way.foreground = *foreground_; // it does not show
    }
    const std::size_t start = out.size();
    appendPen(out, way.foreground, way.background);
    // The same look the other way up, if that keeps more of the pen (nothing beats a pen that fits).
    if (cell.glyph == upperHalf && !underCursor && halvesSwap() && out.size() != start) {
        const Drawing flipped{lowerHalf, cell.background, cell.foreground};
        const std::size_t length = out.size() - start;
        appendPen(out, flipped.foreground, flipped.background);
        if (out.size() - start - length < length) {
            out.erase(start, length);
            way = flipped;
        } else {
            out.resize(start + length);
        }
    }
    // The pen is recorded only now, once it is settled which attempt stays in the output.
    foreground_ = way.foreground;
    background_ = way.background;
    terminalPen_ = false;
    write(out, row, column, TerminalCell{way.glyph, way.foreground, way.background});
}

std::string TerminalRenderer::render(const TerminalGrid& wanted, std::span<const RowSpan> spans,
                                     const TerminalCursor& cursor) {
    return renderSpans(wanted, spans, cursor, false, 0);
}

std::string TerminalRenderer::renderSpans(const TerminalGrid& wanted, std::span<const RowSpan> spans,
                                          const TerminalCursor& cursor, bool everyCell,
                                          std::optional<std::size_t> clearChoice,
                                          std::span<const CommonBlank> blanks) {
    std::string out;
    std::vector<RowSpan> everything;
    auto lookAtEverything = [&] {
        for (int row = 0; row < wanted.height(); ++row) {
            everything.push_back(RowSpan{row, 0, wanted.width() - 1});
        }
        spans = everything;
    };
    if (!shown_ || shown_->width() != wanted.width() || shown_->height() != wanted.height()) {
        startOver(wanted.width(), wanted.height(), out);
        lookAtEverything();
        // This also keeps lookAtEverything from running again below, which would list each row
        // twice.
        everyCell = true;
    } else if (everyCell && rowsMayMove_) {
        moveRowsWhereCheaper(out, wanted);
    }
    rowsMayMove_ = false;
    const auto cells = static_cast<std::size_t>(wanted.width() * wanted.height());
    std::size_t cellsToLookAt = 0;
    for (const RowSpan& span : spans) {
        cellsToLookAt += static_cast<std::size_t>(span.last - span.first + 1);
    }
    // Where much may have changed (a new screen), erasing everything first may be cheaper;
    // then every cell is looked at.
    if (clearChoice && (everyCell || 2 * cellsToLookAt >= cells)) {
        // A picture of half blocks takes several bytes a cell; growing the string step by step costs more.
        out.reserve(cells * 8);
        // An erase also wipes cells outside the spans, so the spans must then grow to the whole
        // grid.
        if (clearWhereCheaper(out, wanted, cursor, *clearChoice, blanks) && !everyCell) {
            lookAtEverything();
        }
    }
    // The cursor stays hidden while cells are drawn, so it is never seen jumping about.
    auto underCursor = [&cursor](int row, int column) {
        return cursor.visible && cursor.row == row && cursor.column == column;
    };
    auto update = [&](int row, int column) {
        const TerminalCell& cell = wanted.at(row, column);
        const bool atCursor = underCursor(row, column);
        if (!showsAs(shown_->at(row, column), cell, atCursor, halvesSwap())) {
            hideCursor(out);
            moveTo(out, row, column);
            draw(out, row, column, cell, atCursor);
        }
    };
    for (const RowSpan& span : spans) {
        // The column advances in the body, because an erased run covers several cells at once; 0
        // from eraseRun means that drawing the cell is left to update.
        for (int column = span.first; column <= span.last;) {
            const TerminalCell& cell = wanted.at(span.row, column);
            if (showsAs(shown_->at(span.row, column), cell, underCursor(span.row, column), halvesSwap())) {
                ++column;
            } else if (const int erased = eraseRun(out, wanted, span.row, column, span.last, cursor)) {
                column += erased;
            } else {
                update(span.row, column);
                ++column;
            }
        }
    }
    if (cursor.visible) {
        update(cursor.row, cursor.column); // it may stand on a cell that did not change
        // Drawing leaves the cursor past the last cell written, so it is put in place before it is
        // shown.
        moveTo(out, cursor.row, cursor.column);
        if (cursorShown_ != true) {
            out += showSequence;
            cursorShown_ = true;
        }
    } else {
        hideCursor(out);
    }
    return out;
}

std::string TerminalRenderer::render(const TerminalGrid& wanted, const TerminalCursor& cursor,
                                     bool mayEraseScreen) {
    std::vector<RowSpan> spans;
    spans.reserve(static_cast<std::size_t>(wanted.height()));
    for (int row = 0; row < wanted.height(); ++row) {
        spans.push_back(RowSpan{row, 0, wanted.width() - 1});
    }
    // A screen in a margin of the terminal's own colours: erasing to the
    // screen's background leaves the margin to draw, erasing to the margin's
    // the screen, with fewer changes of the pen; both are tried, the shorter kept.
    const std::vector<CommonBlank> blanks = erases() ? blanksByCount(wanted) : std::vector<CommonBlank>{};
    const auto margin = std::find_if(blanks.begin(), blanks.end(),
                                     [](const CommonBlank& blank) { return blank.cell.terminalColours; });
    if (!mayEraseScreen) {
        return renderSpans(wanted, spans, cursor, true, std::nullopt);
    }
    if (blanks.size() >= 2 && margin != blanks.end()) {
        // The first attempt uses the most common blank. If that is the margin's, the second tries
        // the next most common; if the margin's stands at 2, say, the second tries 2.
        const std::size_t alternative =
            margin == blanks.begin() ? 1 : static_cast<std::size_t>(margin - blanks.begin());
        // The copy must be taken before the first attempt changes the records. Whichever string is
        // returned, the records kept have to be those of the same attempt; equal lengths keep the
        // first.
        TerminalRenderer second = *this;
        std::string first = renderSpans(wanted, spans, cursor, true, 0, blanks);
        std::string other = second.renderSpans(wanted, spans, cursor, true, alternative, blanks);
        if (other.size() < first.size()) {
            *this = std::move(second);
            return other;
        }
        return first;
    }
    return renderSpans(wanted, spans, cursor, true, 0, blanks);
}

} // namespace orvex
