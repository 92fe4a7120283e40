#pragma once

#include "console/CellFont.h"

namespace orvex {

// Where the console gets the shapes of its characters for the graphics
// modes. It asks for a cell height the first time a graphics mode of that
// height prints, and never again, so that a run that stays in the text mode
// reads no font.
class FontSource {
  public:
    virtual ~FontSource() = default;
    // Cells 8 pixels wide and `height` (8 or 14) pixels high.
    virtual CellFont cellFont(int height) = 0;
    // The same, from as few font files as give most shapes: one that is not
    // complete() is asked for whole (cellFont) when a character it lacks is drawn.
    virtual CellFont firstCellFont(int height) { return cellFont(height); }
};

} // namespace orvex
