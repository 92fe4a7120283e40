#pragma once

#include "platform/terminal/TerminalGrid.h"

namespace orvex {

// The cell in the 16 PC colours with a dark background (0 to 7), for the
// Linux console, which has no bright ones. A bright background becomes the
// foreground where the glyph allows it: a blank turns into a full block, a
// half block into the other half block with its colours swapped. Otherwise
// (text, or two bright halves) the background becomes its dark colour.
// The text screens never need it (their backgrounds are 0 to 7); the graphics
// screens and a border painted bright do.
TerminalCell withDarkBackground(const TerminalCell& cell);

} // namespace orvex
