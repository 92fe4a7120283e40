#pragma once

#include "platform/terminal/graphics/CellMosaic.h"
#include "platform/terminal/graphics/GraphicsDetection.h"

namespace orvex {

// The finest mosaic the terminal draws itself, never through a font: from
// its XTVERSION reply, else from the variables it sets (which a terminal
// started from it inherits, so a reply naming another terminal overrules
// them). Inside tmux or screen, the characters reach a terminal unknown here.
// DETECTION.md beside this file holds the table of it.
CellMosaic drawnMosaic(const TerminalAnswers& answers, const TerminalEnvironment& environment);

} // namespace orvex
