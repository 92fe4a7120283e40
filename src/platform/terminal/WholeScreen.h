#pragma once

#include "console/CellFont.h"
#include "console/FontSource.h"
#include "platform/terminal/TerminalPictures.h"
#include "platform/terminal/TerminalView.h"

#include <optional>
#include <string>

namespace orvex {

// A terminal too small for the screen's cells that shows images shows the
// whole screen as one image; the text font is read the first time it does.
class WholeScreen {
  public:
    // Without fonts the whole screen never shows as an image.
    explicit WholeScreen(FontSource* fonts) : fonts_(fonts) {}

    bool shows(const TerminalView& view, const TerminalPictures& pictures, int width, int height) const {
        return fonts_ != nullptr && view.frame() && pictures.showsWholeScreen(width, height);
    }
    // The bytes that show the view's frame so, the cells blanked under it the first time.
    std::string redraw(TerminalView& view, TerminalPictures& pictures, int width, int height);

  private:
    FontSource* fonts_;
    std::optional<CellFont> textFont_;
};

} // namespace orvex
