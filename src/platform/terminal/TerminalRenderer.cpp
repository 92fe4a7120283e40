#include "platform/terminal/TerminalRenderer.h"

#include "platform/terminal/BlankRuns.h"
#include "text/Utf8.h"

#include <algorithm>
#include <vector>

namespace orvex {
namespace {

constexpr char32_t unknownGlyph = 0xFFFFFFFF; // a cell whose picture is not known
// A blank that was erased: its background is the pen's, its foreground the terminal's choice.
constexpr char32_t erasedGlyph = 0xFFFFFFFE;
constexpr char32_t upperHalf = U'\u2580';
constexpr char32_t lowerHalf = U'\u2584';

constexpr const char* hideSequence = "\x1b[?25l";
constexpr const char* showSequence = "\x1b[?25h";

// Glyphs trusted to take exactly one cell, so the cursor's column stays known
// behind them. Others may be drawn wider: the cursor is placed anew after them,
// so a wide glyph cannot shift the rest of the row. The half blocks are
// trusted, since a picture of half blocks cannot look right where they are wide.
bool advancesByOne(char32_t glyph) {
    return (glyph >= 0x20 && glyph < 0x7F) || glyph == upperHalf || glyph == lowerHalf;
}

std::size_t utf8Length(char32_t glyph) {
    return glyph < 0x80 ? 1 : glyph < 0x800 ? 2 : glyph < 0x10000 ? 3 : 4;
}

// A lower half block in one colour over another looks as the upper half block
// in the other over the one (not in the terminal's own colours, which are not known).
TerminalCell asUpperHalf(const TerminalCell& cell) {
    return cell.glyph == lowerHalf && !cell.terminalColours
               ? TerminalCell{upperHalf, cell.background, cell.foreground}
               : cell;
}

// A cell in the terminal's own colours shows the same whatever colours it carries.
bool sameCell(const TerminalCell& a, const TerminalCell& b) {
    return a.glyph == b.glyph && sameColours(a, b);
}

// The cell under the cursor and those it goes to as the player types.
bool typedCell(const TerminalCursor& cursor, int row, int column) {
    constexpr int typingRoom = 20;
    return cursor.visible && cursor.row == row && column >= cursor.column && column < cursor.column + typingRoom;
}

TerminalCell erasedCell(const TerminalCell& blank) {
    return TerminalCell{erasedGlyph, {}, blank.background, blank.terminalColours};
}

TerminalCell asBlank(const TerminalCell& cell) {
    return cell.glyph == erasedGlyph ? TerminalCell{U' ', cell.foreground, cell.background, cell.terminalColours}
                                     : cell;
}

// Under the cursor the glyph itself counts: many terminals draw the cursor in
// its foreground, so an erased cell is written there. In monochrome a half
// block's look depends on which half it is, and a blank's on its foreground.
bool showsAs(const TerminalCell& shown, const TerminalCell& wanted, bool underCursor, bool halvesSwap) {
    if (shown.glyph == unknownGlyph) {
        return false;
    }
    if (shown.glyph == erasedGlyph) {
        return !underCursor && sameBlankLook(asBlank(shown), wanted);
    }
    if (underCursor || !halvesSwap) {
        return sameCell(shown, wanted);
    }
    if (isBlank(shown) && isBlank(wanted)) {
        return sameBlankLook(shown, wanted);
    }
    return sameCell(asUpperHalf(shown), asUpperHalf(wanted));
}

// One way to draw a cell: its glyph and the pen it needs.
struct Drawing {
    char32_t glyph;
    Rgb foreground;
    Rgb background;
};

} // namespace

void TerminalRenderer::invalidate() {
    shown_.reset();
}

void TerminalRenderer::resize(int width, int height, bool keepsPicture) {
    if (shown_ && keepsPicture && shown_->width() == width && shown_->height() == height) {
        return;
    }
    at_ = CursorPlace{}; // terminals may move the cursor as they take their new size
    if (!shown_ || !keepsPicture) {
        shown_.reset();
        return;
    }
    TerminalGrid resized(width, height, TerminalCell{unknownGlyph, {}, {}});
    for (int row = 0; row < std::min(height, shown_->height()); ++row) {
        for (int column = 0; column < std::min(width, shown_->width()); ++column) {
            resized.at(row, column) = shown_->at(row, column);
        }
    }
    shown_ = std::move(resized);
}

void TerminalRenderer::startOver(int width, int height, std::string& out) {
    shown_.emplace(width, height, TerminalCell{unknownGlyph, {}, {}});
    // Attributes off, so that nothing set by others (bold, underline) stays.
    out += "\x1b[0m";
    foreground_.reset();
    background_.reset();
    terminalPen_ = true;
    at_ = CursorPlace{};
    cursorShown_.reset();
}

void TerminalRenderer::hideCursor(std::string& out) {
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
    if (at_.row == row && at_.column >= 0 && at_.column < column && (terminalPen_ || background_) &&
        fillsTheGap(row, at_.column, column, moveLength, out)) {
        return;
    }
    appendCursorMove(out, at_, row, column);
    at_ = CursorPlace{row, column};
}

void TerminalRenderer::write(std::string& out, int row, int column, const TerminalCell& cell) {
    appendUtf8(out, cell.glyph);
    shown_->at(row, column) = cell;
    if (advancesByOne(cell.glyph)) {
        at_ = CursorPlace{row, std::min(column + 1, shown_->width() - 1)};
    } else {
        at_ = CursorPlace{row, -1};
    }
}

void TerminalRenderer::appendPen(std::string& out, Rgb foreground, Rgb background) const {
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
    if (cell.glyph == upperHalf && !underCursor && halvesSwap()) {
        // The same look the other way up, if that keeps more of the pen.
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
    foreground_ = way.foreground;
    background_ = way.background;
    terminalPen_ = false;
    write(out, row, column, TerminalCell{way.glyph, way.foreground, way.background});
}

// Erasing needs the background only; the foreground stays as it is, if known.
void TerminalRenderer::setErasePen(std::string& out, const TerminalCell& blank) {
    if (blank.terminalColours) {
        if (!terminalPen_) {
            out += "\x1b[0m";
        }
        terminalPen_ = true;
        foreground_.reset();
        background_.reset();
        return;
    }
    if (terminalPen_ || background_ != blank.background) {
        appendBackground(out, blank.background, depth_);
    }
    background_ = blank.background;
    terminalPen_ = false;
}

// A run of blanks that look alike from `column` on is erased at once where
// that is shorter than writing them; returns the cells it took, or 0. The
// cells the cursor stands on and goes to as the player types are written, so
// that the foreground under the cursor is known (erased cells get one of the
// terminal's choice).
int TerminalRenderer::eraseRun(std::string& out, const TerminalGrid& wanted, int row, int column, int last,
                               const TerminalCursor& cursor) {
    auto typedInto = [&](int at) { return typedCell(cursor, row, at); };
    const TerminalCell& blank = wanted.at(row, column);
    if (!erases() || !isBlank(blank) || typedInto(column)) {
        return 0;
    }
    int lastChanged = column;
    int end = column;
    for (; end <= last && sameBlankLook(wanted.at(row, end), blank); ++end) {
        if (typedInto(end)) {
            break;
        }
        if (!showsAs(shown_->at(row, end), wanted.at(row, end), false, true)) {
            lastChanged = end;
        }
    }
    const bool toTheEnd = end == wanted.width();
    const int count = toTheEnd ? end - column : lastChanged - column + 1;
    // Erasing leaves the cursor where it was; moving on past the run costs
    // about a CUF, unless the next cell shows as it should and a move follows anyway.
    const int next = column + count;
    const bool moveFollows = next < wanted.width() && showsAs(shown_->at(row, next), wanted.at(row, next),
                                                              typedCell(cursor, row, next), halvesSwap());
    const std::size_t skip = toTheEnd || moveFollows ? 0 : eraseLength(count, false);
    if (eraseLength(count, toTheEnd) + skip >= static_cast<std::size_t>(count)) {
        return 0;
    }
    hideCursor(out);
    moveTo(out, row, column);
    setErasePen(out, blank);
    appendErase(out, count, toTheEnd);
    for (int erased = column; erased < column + count; ++erased) {
        shown_->at(row, erased) = erasedCell(blank);
    }
    return count;
}

// Where most of what is to be drawn is one blank (a new picture, a picture
// that moved), the screen is erased to it first and only the rest drawn.
bool TerminalRenderer::clearWhereCheaper(std::string& out, const TerminalGrid& wanted,
                                         const TerminalCursor& cursor, std::size_t choice) {
    if (!erases()) {
        return false;
    }
    const std::vector<CommonBlank> blanks = blanksByCount(wanted);
    if (choice >= blanks.size()) {
        return false;
    }
    const CommonBlank& common = blanks[choice];
    int toDraw = 0;
    int toDrawAfterClear = 0;
    for (int row = 0; row < wanted.height(); ++row) {
        for (int column = 0; column < wanted.width(); ++column) {
            const TerminalCell& cell = wanted.at(row, column);
            toDraw += showsAs(shown_->at(row, column), cell, false, halvesSwap()) ? 0 : 1;
            toDrawAfterClear += sameBlankLook(cell, common.cell) ? 0 : 1;
        }
    }
    constexpr int clearCost = 16; // in cells: the pen and ED are worth about so many
    if (common.count == 0 || toDrawAfterClear + clearCost >= toDraw) {
        return false;
    }
    hideCursor(out);
    setErasePen(out, common.cell);
    out += eraseScreenSequence;
    for (int row = 0; row < wanted.height(); ++row) {
        for (int column = 0; column < wanted.width(); ++column) {
            shown_->at(row, column) =
                typedCell(cursor, row, column) ? TerminalCell{unknownGlyph, {}, {}} : erasedCell(common.cell);
        }
    }
    return true;
}

std::string TerminalRenderer::render(const TerminalGrid& wanted, std::span<const RowSpan> spans,
                                     const TerminalCursor& cursor) {
    return renderSpans(wanted, spans, cursor, false, 0);
}

std::string TerminalRenderer::renderSpans(const TerminalGrid& wanted, std::span<const RowSpan> spans,
                                          const TerminalCursor& cursor, bool everyCell, std::size_t clearChoice) {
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
        everyCell = true;
    }
    const auto cells = static_cast<std::size_t>(wanted.width() * wanted.height());
    std::size_t cellsToLookAt = 0;
    for (const RowSpan& span : spans) {
        cellsToLookAt += static_cast<std::size_t>(span.last - span.first + 1);
    }
    // Where much may have changed (a new screen), erasing everything first may be cheaper;
    // then every cell is looked at.
    if (everyCell || 2 * cellsToLookAt >= cells) {
        // A picture of half blocks takes several bytes a cell; growing the string step by step costs more.
        out.reserve(cells * 8);
        if (clearWhereCheaper(out, wanted, cursor, clearChoice) && !everyCell) {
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

std::string TerminalRenderer::render(const TerminalGrid& wanted, const TerminalCursor& cursor) {
    std::vector<RowSpan> spans;
    for (int row = 0; row < wanted.height(); ++row) {
        spans.push_back(RowSpan{row, 0, wanted.width() - 1});
    }
    // A screen in a margin of the terminal's own colours: erasing to the
    // screen's background leaves the margin to draw, erasing to the margin's
    // the screen, with fewer changes of the pen; both are tried, the shorter kept.
    const std::vector<CommonBlank> blanks = erases() ? blanksByCount(wanted) : std::vector<CommonBlank>{};
    const auto margin = std::find_if(blanks.begin(), blanks.end(),
                                     [](const CommonBlank& blank) { return blank.cell.terminalColours; });
    if (blanks.size() >= 2 && margin != blanks.end()) {
        const std::size_t alternative = margin == blanks.begin() ? 1 : static_cast<std::size_t>(margin - blanks.begin());
        TerminalRenderer second = *this;
        std::string first = renderSpans(wanted, spans, cursor, true, 0);
        std::string other = second.renderSpans(wanted, spans, cursor, true, alternative);
        if (other.size() < first.size()) {
            *this = std::move(second);
            return other;
        }
        return first;
    }
    return renderSpans(wanted, spans, cursor, true, 0);
}

} // namespace orvex
