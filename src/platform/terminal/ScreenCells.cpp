/*
 * Turns frames into a kept grid of terminal cells, redoing just the rows that need it. The mode
 * last taken is remembered, and the rows redone are returned to the caller.
 */
#include "platform/terminal/ScreenCells.h"

#include "platform/terminal/GraphicsCells.h"

namespace orvex {

ChangedRows ScreenCells::take(const Frame& frame, const ChangedRows& changed) {
    ChangedRows placed = changed;
    // An empty mode_, as at the start, differs from every mode and so marks all rows.
    if (mode_ != frame.mode) {
        placed.markAll();
        mode_ = frame.mode;
    }
    for (int row = 1; row <= TextScreen::rows; ++row) {
        if (placed.contains(row)) {
            placeRow(frame, row);
        }
    }
    return placed;
}

void ScreenCells::setMosaic(CellMosaic mosaic) {
    if (mosaic != mosaic_) {
        mosaic_ = mosaic;
        // Without this, unchanged rows would keep the old mosaic's symbols.
        mode_.reset();
    }
}

void ScreenCells::placeRow(const Frame& frame, int row) {
    if (frame.mode == DisplayMode::Text) {
        for (int column = 1; column <= TextScreen::columns; ++column) {
            cells_.at(row - 1, column - 1) = textCell(frame.text.at(row, column));
        }
        return;
    }
    // With two terminal columns per cell, column 40, part 1 lands in 39 * 2 + 1 = 79.
    const int perCell = terminalColumnsPerCell(frame);
    for (int column = 1; column <= frame.pixels.cellColumns(); ++column) {
        for (int part = 0; part < perCell; ++part) {
            cells_.at(row - 1, (column - 1) * perCell + part) =
                graphicsCell(frame, row, column, part, mosaic_);
        }
    }
}

} // namespace orvex
