// The renderer's moving of whole rows: a terminal that grew taller keeps its
// rows, but the picture may be wanted a row higher or lower (it is placed
// anew, or the terminal pulled a line in at the top). IL or DL at the top row
// moves them in a few bytes where drawing them again would take hundreds.
#include "platform/terminal/ShownCells.h"
#include "platform/terminal/TerminalRenderer.h"

#include <cstdlib>

namespace orvex {

using namespace shown;

namespace {

// How many of the rows wanted the terminal would show if its rows moved down by `by`.
int rowsInPlace(const TerminalGrid& shown, const TerminalGrid& wanted, int by, bool halvesSwap) {
    int count = 0;
    for (int row = 0; row < wanted.height(); ++row) {
        const int from = row - by;
        if (from < 0 || from >= shown.height()) {
            continue;
        }
        bool same = true;
        for (int column = 0; same && column < wanted.width(); ++column) {
            same = showsAs(shown.at(from, column), wanted.at(row, column), false, halvesSwap);
        }
        count += same ? 1 : 0;
    }
    return count;
}

} // namespace

void TerminalRenderer::moveRowsWhereCheaper(std::string& out, const TerminalGrid& wanted) {
    constexpr int farthest = 2;
    const int inPlace = rowsInPlace(*shown_, wanted, 0, halvesSwap());
    int best = 0;
    int bestCount = inPlace;
    for (int by = -farthest; by <= farthest; ++by) {
        const int count = by == 0 ? 0 : rowsInPlace(*shown_, wanted, by, halvesSwap());
        if (count > bestCount) {
            best = by;
            bestCount = count;
        }
    }
    // The move costs about what two rows of blanks do.
    if (best == 0 || bestCount < inPlace + 2) {
        return;
    }
    hideCursor(out);
    out += "\x1b[H\x1b[";
    if (std::abs(best) > 1) {
        out += std::to_string(std::abs(best));
    }
    out += best > 0 ? 'L' : 'M';
    // The rows that come in are erased in a background of the terminal's choice.
    TerminalGrid moved(shown_->width(), shown_->height(), TerminalCell{unknownGlyph, {}, {}});
    for (int row = 0; row < moved.height(); ++row) {
        const int from = row - best;
        for (int column = 0; from >= 0 && from < moved.height() && column < moved.width(); ++column) {
            moved.at(row, column) = shown_->at(from, column);
        }
    }
    shown_ = std::move(moved);
    at_ = CursorPlace{0, 0};
}

} // namespace orvex
