#pragma once

#include "console/Frame.h"
#include "console/Palette16.h"
#include "platform/terminal/ScreenPlacement.h"

#include <vector>

namespace orvex {

class ScreenCells;

// One cell of the terminal as it is to be shown.
struct TerminalCell {
    char32_t glyph = U' ';
    Rgb foreground;
    Rgb background;
    bool terminalColours = false; // the terminal's own colours instead of the two above
    friend bool operator==(const TerminalCell&, const TerminalCell&) = default;
};

// Whether the two cells are drawn with the same colours.
inline bool sameColours(const TerminalCell& a, const TerminalCell& b) {
    return a.terminalColours == b.terminalColours &&
           (a.terminalColours || (a.foreground == b.foreground && a.background == b.background));
}

// Every cell of the terminal, rows and columns counted from 0.
class TerminalGrid {
  public:
    TerminalGrid(int width, int height, TerminalCell fill)
        : width_(width), height_(height), cells_(static_cast<std::size_t>(width * height), fill) {}

    int width() const { return width_; }
    int height() const { return height_; }
    const TerminalCell& at(int row, int column) const { return cells_[index(row, column)]; }
    TerminalCell& at(int row, int column) { return cells_[index(row, column)]; }

    friend bool operator==(const TerminalGrid&, const TerminalGrid&) = default;

  private:
    std::size_t index(int row, int column) const { return static_cast<std::size_t>(row * width_ + column); }
    int width_;
    int height_;
    std::vector<TerminalCell> cells_;
};

struct TerminalCursor {
    bool visible = false;
    int row = 0;
    int column = 0;
    friend bool operator==(const TerminalCursor&, const TerminalCursor&) = default;
};

// A cell of the text mode as the terminal shows it.
TerminalCell textCell(const Cell& cell);

// The frame in a terminal of the given size, which screenFits.
TerminalGrid composeFrame(const Frame& frame, int width, int height);
// The same grid, the screen's cells taken from `screen`, which holds them for the frame already.
TerminalGrid composeFrame(const Frame& frame, int width, int height, const ScreenCells& screen);
TerminalCursor cursorOf(const Frame& frame, int width, int height);

// What a terminal too small for the screen shows instead.
TerminalGrid composeTooSmall(int width, int height);

} // namespace orvex
