#pragma once

#include "platform/terminal/TerminalColours.h"
#include "platform/terminal/TerminalGrid.h"

#include <optional>
#include <string>

namespace orvex {

// Turns grids into the escape sequences that bring the terminal from the
// picture it shows to the next one, sending only the cells that changed.
// It assumes autowrap is off, so the last cell never scrolls.
class TerminalRenderer {
  public:
    explicit TerminalRenderer(ColourDepth depth) : depth_(depth) {}

    std::string render(const TerminalGrid& grid, const TerminalCursor& cursor);

    // The terminal's picture is unknown (first frame, resize, resume): the next render paints every cell.
    void invalidate();

  private:
    ColourDepth depth_;
    std::optional<TerminalGrid> shown_;
    std::optional<TerminalCursor> shownCursor_;
};

} // namespace orvex
