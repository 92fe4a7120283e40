#pragma once

#include "console/ChangedRows.h"
#include "console/Frame.h"
#include "platform/terminal/ScreenCells.h"
#include "platform/terminal/TerminalRenderer.h"

#include <optional>
#include <string>
#include <vector>

namespace orvex {

// What the terminal shows of the frames: the screen in the middle of its
// border, or, while the terminal is too small for it, a message saying so.
// Each call gives the bytes that bring the terminal there, from the picture it
// showed: work and bytes follow what changed, not the terminal's size.
class TerminalView {
  public:
    TerminalView(ColourDepth depth, int width, int height)
        : renderer_(depth), width_(width), height_(height) {}

    // Nothing is shown before the first frame, except the message.
    std::string show(const Frame& frame, const ChangedRows& changed);
    // The terminal has taken a new size.
    std::string resize(int width, int height);
    // What the terminal showed is lost (others had it meanwhile): everything
    // again, at the terminal's size now.
    std::string repaint(int width, int height);

  private:
    std::string showAll();
    void placeScreenRow(int row);
    TerminalCursor cursor() const;

    TerminalRenderer renderer_;
    ScreenCells screen_;
    int width_;
    int height_;
    bool haveFrame_ = false;
    int border_ = -1;
    TerminalCursor screenCursor_; // on the screen, not yet placed in the terminal
    // The terminal's cells as they are to be, once a frame has come or the
    // terminal is too small; nothing until then.
    std::optional<TerminalGrid> wanted_;
    bool wantedIsMessage_ = false;
};

} // namespace orvex
