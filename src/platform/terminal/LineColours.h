#pragma once

#include "platform/terminal/TerminalGrid.h"

#include <optional>
#include <utility>
#include <vector>

namespace orvex {

struct TerminalLook;

// A look with fewer colours than the picture can show a line or a box in the
// colour of the ground it is drawn on: without colours red and cyan are both
// light, on the Linux console a dark grey is black. The ground is the colour
// most of a graphics screen's pixels have; a colour drawn next to it that the
// look would show as the ground shows otherwise: on the other side of light and
// dark, or in the next nearest console colour.
class LineColours {
  public:
    // From the screen's 80x25 cells in a graphics mode; nothing changes for a look with every colour.
    static LineColours of(const TerminalGrid& screen, const TerminalLook& look);

    // A cell of pixels (half blocks, or a blank in one colour) in the colours
    // that keep its lines; a printed character as it is.
    TerminalCell applied(const TerminalCell& cell) const;

    friend bool operator==(const LineColours&, const LineColours&) = default;

  private:
    std::optional<Rgb> standInFor(Rgb colour) const;

    std::optional<Rgb> ground_;
    bool eightBackgrounds_ = false;
    std::vector<std::pair<Rgb, Rgb>> standIns_; // a line's colour and the one that shows it
};

} // namespace orvex
