#pragma once

#include "console/CellFont.h"
#include "console/FontSource.h"
#include "platform/fonts/BitmapFont.h"

#include <optional>
#include <string>
#include <vector>

namespace orvex {

// A cell font made of other fonts: each character's Unicode glyph from the
// first of the fonts 8 pixels wide and `height` high that has it, and a
// visible box where none has. Fonts of other sizes are not used. `complete`:
// no other font could add a shape.
CellFont composeCellFont(int height, const std::vector<BitmapFont>& fonts, bool complete = true);

// The system's console fonts for 8, 14 or 16 pixel high cells; any that
// cannot be read are left out, down to the boxes alone.
CellFont systemCellFont(int height);
// The same from the first of those fonts that can be read, not complete() unless it is the last.
CellFont firstSystemCellFont(int height);

// Nothing when `directory` (the system's, when not given) holds a font for
// each of the three cell heights; otherwise one line saying which package to
// install, since without them every character shows as a box.
std::optional<std::string> missingConsoleFonts(const std::string& directory = "/usr/share/consolefonts/");

// The console's fonts, read from the system's font files when it asks.
class SystemFonts final : public FontSource {
  public:
    CellFont cellFont(int height) override { return systemCellFont(height); }
    CellFont firstCellFont(int height) override { return firstSystemCellFont(height); }
};

} // namespace orvex
