#pragma once

#include "console/Palette16.h"
#include "platform/terminal/TerminalGrid.h"

#include <string>

namespace orvex {

// The picture without colours (NO_COLOR), in the terminal's own two colours.
// Black, blue and the darkest colours count as dark, all others as light. A
// cell on a light background shows in reverse video, so the title bar, the
// section header, the error band and the dice roller's strips stand out from
// the blue work area as bands; a bright foreground (9 to 15) shows bold.
bool looksLight(Rgb colour);

// Whether the value of NO_COLOR (which may be null) asks for no colours: set and not empty.
bool noColourAskedFor(const char* noColour);

// Appends the SGR sequence of a cell's attributes: reset, then reverse and bold as they apply.
void appendMonochrome(std::string& out, Rgb foreground, Rgb background);

// A half block shows its upper half in the ink, which is the opposite of the
// background; one whose halves are both light or both dark becomes a blank of
// the lower half's colour, so a graphics screen keeps its light and dark areas.
TerminalCell monochromeCell(const TerminalCell& cell);

} // namespace orvex
