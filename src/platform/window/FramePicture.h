#pragma once

#include "console/Frame.h"

#include <cstdint>
#include <vector>

namespace orvex {

class CellFont;

// A frame as the PC display shows it, pixel for pixel: the text mode as 80x25
// cells of 8x16 pixels (640x400), the graphics modes at their own size.
// Pixels are 0xAARRGGBB.
struct FramePicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t border = 0xFF000000;
};

// `cursorOn` says whether the blinking cursor is in its visible half.
void drawFramePicture(const Frame& frame, const CellFont& textFont, bool cursorOn, FramePicture& picture);

} // namespace orvex
