#pragma once

#include "console/Frame.h"
#include "console/Palette16.h"

#include <cstdint>

namespace orvex {

// The colour a pixel of colour number `colour` shows in the frame's graphics
// mode: the VGA default palette in the 320x200 mode; in the 640x350 mode the
// EGA colour of the number, colour 0 showing the chosen display colour.
Rgb graphicsColour(const Frame& frame, std::uint8_t colour);

} // namespace orvex
