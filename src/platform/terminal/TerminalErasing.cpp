// The renderer's erasing: runs of blanks and the whole screen.
#include "platform/terminal/BlankRuns.h"
#include "platform/terminal/ShownCells.h"
#include "platform/terminal/TerminalRenderer.h"

namespace orvex {

using namespace shown;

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
                                         const TerminalCursor& cursor, std::size_t choice,
                                         std::span<const CommonBlank> known) {
    if (!erases()) {
        return false;
    }
    const std::vector<CommonBlank> counted =
        known.empty() ? blanksByCount(wanted) : std::vector<CommonBlank>{};
    const std::span<const CommonBlank> blanks = known.empty() ? std::span<const CommonBlank>(counted) : known;
    if (choice >= blanks.size()) {
        return false;
    }
    const CommonBlank& common = blanks[choice];
    if (common.count == 0) {
        return false;
    }
    // Erasing pays where more cells are to be drawn than would be after it (all but the
    // blanks counted) and the pen and ED, worth about 16 cells; counted until it is clear.
    constexpr int clearCost = 16;
    const int toDrawAfterClear = wanted.width() * wanted.height() - common.count;
    int toDraw = 0;
    for (int row = 0; row < wanted.height() && toDraw <= toDrawAfterClear + clearCost; ++row) {
        for (int column = 0; column < wanted.width(); ++column) {
            toDraw += showsAs(shown_->at(row, column), wanted.at(row, column), false, halvesSwap()) ? 0 : 1;
        }
    }
    if (toDraw <= toDrawAfterClear + clearCost) {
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

} // namespace orvex
