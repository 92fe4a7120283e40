#pragma once

#include "platform/terminal/LineColours.h"
#include "platform/terminal/TerminalColours.h"
#include "platform/terminal/TerminalGrid.h"

namespace orvex {

// How the picture is fitted to the terminal it is shown on, decided at start.
struct TerminalLook {
    bool paintBorder = false;      // the margin in the PC's border colour, not the terminal's own background
    bool monochrome = false;       // attributes instead of colours (NO_COLOR)
    bool eightBackgrounds = false; // no bright backgrounds (the Linux console)
};

// From the --border option, the colour depth chosen and the value of TERM (which may be null).
TerminalLook terminalLookFor(bool paintBorder, ColourDepth depth, const char* term);

// One cell of the grid fitted to the look; `inScreen`: not in the margin.
// `lines` are those of the screen's graphics mode, if it shows one.
TerminalCell fittedToLook(const TerminalCell& cell, bool inScreen, const TerminalLook& look,
                          const LineColours& lines = {});
// Fits the composed grid, whose screen stands `at`, to the look.
void fitToLook(TerminalGrid& grid, const ScreenPlacement& at, const TerminalLook& look,
               const LineColours& lines = {});

} // namespace orvex
