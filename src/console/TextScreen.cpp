/*
 * Fills and scrolls whole rows of cells; row numbers are not clipped, so callers must keep them
 * within 1 to 25.
 */
#include "console/TextScreen.h"

#include <algorithm>

namespace orvex {

void TextScreen::fillRows(int top, int bottom, Cell blank) {
    for (int row = top; row <= bottom; ++row) {
        for (int column = 1; column <= columns; ++column) {
            at(row, column) = blank;
        }
    }
}

void TextScreen::scrollUp(int top, int bottom, Cell blank) {
    if (bottom > top) {
        // Copying forward is correct despite the overlap, as the target comes first.
        std::copy(cells_.begin() + index(top + 1, 1), cells_.begin() + index(bottom, 1) + columns,
                  cells_.begin() + index(top, 1));
    }
    fillRows(bottom, bottom, blank);
}

} // namespace orvex
