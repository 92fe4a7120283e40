#pragma once

#include "console/CellFont.h"
#include "console/FontSource.h"

namespace orvex {

// The cell fonts of 8, 14 and 16 pixel high cells, as the build machine's
// console fonts make them for the window (platform/fonts), carried in the
// program itself: the page reads no font files.
CellFont embeddedCellFont(int height);

class BrowserFonts final : public FontSource {
  public:
    CellFont cellFont(int height) override { return embeddedCellFont(height); }
};

} // namespace orvex
