#pragma once

#include "console/ChangedRows.h"
#include "console/Frame.h"

#include <cstdint>
#include <optional>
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

void drawFramePicture(const Frame& frame, const CellFont& textFont, FramePicture& picture);
// The same for the rows of text cells in `rows` alone; the rest of the picture
// stays as it was, so it must hold a frame of the same mode already.
void drawFramePicture(const Frame& frame, const CellFont& textFont, const ChangedRows& rows,
                      FramePicture& picture);
// The picture's pixel rows that text cell row `row` (from 1) takes in the frame's mode.
struct PixelRows {
    int top = 0;
    int bottom = 0; // one past the last
};
PixelRows pixelRowsOf(const Frame& frame, int row);

// The underline cursor at the typing position, in the picture's pixels; the
// window draws it over the picture in the visible half of each blink.
struct CursorBlock {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::uint32_t colour = 0;
};

// Nothing when the frame shows no cursor (outside line input).
std::optional<CursorBlock> cursorBlock(const Frame& frame);

} // namespace orvex
