#pragma once

#include "console/ChangedRows.h"
#include "console/Frame.h"
#include "platform/terminal/TerminalGrid.h"
#include "platform/terminal/graphics/CellMosaic.h"

#include <optional>

namespace orvex {

// The 80x25 screen as terminal cells, as composeFrame places them (a cell of
// the 320x200 mode takes two), kept from frame to frame and worked out again
// only in the rows that changed.
class ScreenCells {
  public:
    // Takes the next frame; the result holds the rows worked out again (all of
    // them when the display mode changed).
    ChangedRows take(const Frame& frame, const ChangedRows& changed);
    // How graphics modes are drawn from now on; the next frame is worked out whole.
    void setMosaic(CellMosaic mosaic);
    CellMosaic mosaic() const { return mosaic_; }

    // Rows and columns from 0.
    const TerminalCell& at(int row, int column) const { return cells_.at(row, column); }
    const TerminalGrid& grid() const { return cells_; }

  private:
    void placeRow(const Frame& frame, int row);

    TerminalGrid cells_{TextScreen::columns, TextScreen::rows, TerminalCell{}};
    std::optional<DisplayMode> mode_;
    CellMosaic mosaic_ = CellMosaic::HalfBlocks;
};

} // namespace orvex
