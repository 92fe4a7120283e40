#include "platform/terminal/TerminalRenderer.h"

#include "text/Utf8.h"

#include <vector>

namespace orvex {
namespace {

constexpr char32_t unknownGlyph = 0xFFFFFFFF; // a cell whose picture is not known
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

// Under the cursor the glyph itself counts: many terminals draw the cursor in
// its foreground. In monochrome a half block's look depends on which half it is.
bool showsAs(const TerminalCell& shown, const TerminalCell& wanted, bool underCursor, bool halvesSwap) {
    if (shown.glyph == unknownGlyph) {
        return false;
    }
    return underCursor || !halvesSwap ? sameCell(shown, wanted)
                                      : sameCell(asUpperHalf(shown), asUpperHalf(wanted));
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
    std::size_t length = 0;
    for (int column = from; column < to; ++column) {
        const TerminalCell& cell = shown_->at(row, column);
        const bool penFits = cell.terminalColours
                                 ? terminalPen_
                                 : background_ == cell.background && foreground_ == cell.foreground;
        if (!penFits || !advancesByOne(cell.glyph)) {
            return false;
        }
        length += utf8Length(cell.glyph);
        if (length >= moveLength) {
            return false;
        }
    }
    for (int column = from; column < to; ++column) {
        const TerminalCell cell = shown_->at(row, column);
        write(out, row, column, cell);
    }
    return true;
}

void TerminalRenderer::moveTo(std::string& out, int row, int column) {
    if (at_.row == row && at_.column == column) {
        return;
    }
    const std::size_t moveLength = cursorMoveLength(at_, row, column);
    if (at_.row == row && at_.column >= 0 && at_.column < column && foreground_ && background_ &&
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

std::string TerminalRenderer::render(const TerminalGrid& wanted, std::span<const RowSpan> spans,
                                     const TerminalCursor& cursor) {
    std::string out;
    std::vector<RowSpan> everything;
    if (!shown_ || shown_->width() != wanted.width() || shown_->height() != wanted.height()) {
        startOver(wanted.width(), wanted.height(), out);
        for (int row = 0; row < wanted.height(); ++row) {
            everything.push_back(RowSpan{row, 0, wanted.width() - 1});
        }
        spans = everything;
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
        for (int column = span.first; column <= span.last; ++column) {
            update(span.row, column);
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
    spans.reserve(static_cast<std::size_t>(wanted.height()));
    for (int row = 0; row < wanted.height(); ++row) {
        spans.push_back(RowSpan{row, 0, wanted.width() - 1});
    }
    return render(wanted, spans, cursor);
}

} // namespace orvex
