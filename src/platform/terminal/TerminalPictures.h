#pragma once

#include "console/CellFont.h"
#include "console/Frame.h"
#include "platform/terminal/TerminalGrid.h"
#include "platform/terminal/graphics/GraphicsDetection.h"
#include "platform/terminal/graphics/ImageCommands.h"

#include <optional>
#include <string>

namespace orvex {

// The graphics modes as images in the terminal, where it shows them: what
// is shown, so that an unchanged frame sends nothing, and how it is taken
// away again. Text frames, and terminals without images, stay with cells.
class TerminalPictures {
  public:
    void configure(const GraphicsCapabilities& capabilities);

    // Whether the frame shows as an image in a terminal of that size (which screenFits).
    bool showsImage(const Frame& frame, int width, int height) const;
    // The cells under the image: blank, so that drawing them never covers it.
    static void clearScreenCells(TerminalGrid& grid, int width, int height);
    // Where `cursor`, at the typing position in the cells, stands over the
    // image: on the row the image shows the typing position's text row, which
    // the image may squeeze into fewer rows than the screen's 25.
    TerminalCursor cursorOverImage(const Frame& frame, int width, int height, TerminalCursor cursor) const;
    // The image, when it is not shown already, and then the cursor put back (over the image).
    std::string draw(const Frame& frame, int width, int height, const TerminalCursor& cursor);
    // Whether every screen shows as one image in a terminal of that size,
    // too small for the screen's cells.
    bool showsWholeScreen(int width, int height) const;
    // That image, when it is not shown already; the cells must be blank under it.
    std::string drawWholeScreen(const Frame& frame, const CellFont& textFont, int width, int height);
    bool showingWholeScreen() const { return shown_ && shown_->wholeScreen; }
    // What takes a shown image away (the cells drawn anew do the rest).
    std::string remove();
    bool showing() const { return shown_.has_value(); }
    // The terminal's picture is unknown: the next draw sends the image again.
    void forget() { shown_.reset(); }

  private:
    struct Shown {
        IndexedImage image;
        ImageArea area;
        bool wholeScreen = false;
    };
    GraphicsCapabilities capabilities_;
    std::optional<Shown> shown_;
};

// Synchronized output: the terminal shows what comes between at once.
inline constexpr std::string_view beginSynchronized = "\x1b[?2026h";
inline constexpr std::string_view endSynchronized = "\x1b[?2026l";

} // namespace orvex
