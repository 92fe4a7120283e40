#pragma once

#include "console/Frame.h"
#include "platform/terminal/TerminalGrid.h"

#include <optional>

namespace orvex {

// Places graphics frames exactly as placeGraphicsCells does, but works out
// again only the text cells whose pixels or printed character changed since
// the frame placed before: the title and the dice roller present a frame after
// each line or box they draw, and such a frame changes few of its cells.
class GraphicsCellCache {
  public:
    void place(const Frame& frame, ScreenPlacement at, TerminalGrid& grid);

  private:
    // Whether the cell holds a printed character now and did not before, or the other way round, or another
    // one.
    bool characterChanged(const Frame& frame, int row, int column) const;

    // The frame placed before, and the screen's terminal cells as it showed them.
    std::optional<Frame> previous_;
    TerminalGrid cells_{0, 0, TerminalCell{}};
};

} // namespace orvex
