#pragma once

#include "console/Frame.h"
#include "platform/terminal/TerminalGrid.h"

#include <optional>
#include <vector>

namespace orvex::testing {

// What a block or mosaic character covers: parts of 2 columns by `rows`
// rows, bit row * 2 + column set where the foreground shows.
struct MosaicShape {
    int rows = 2;
    unsigned pattern = 0;
};

// The shape of a blank, half block, quadrant, quarter, sextant or octant;
// nothing for any other character. Written from the characters' names, apart
// from the code under test.
std::optional<MosaicShape> shapeOf(char32_t glyph);

// The frame's screen as the terminal would draw `grid` (80x25 cells from its
// top left), back in pixels of the frame's size, each pixel the colour of the
// part of its cell its centre lies in. Cells of other characters show their
// background. Row-major RGB.
std::vector<Rgb> decodeMosaic(const TerminalGrid& grid, const Frame& frame);

// The frame's own pixels as RGB, and the peak signal-to-noise ratio of a picture against it, in dB.
std::vector<Rgb> framePixels(const Frame& frame);
double peakSignalToNoise(const std::vector<Rgb>& picture, const std::vector<Rgb>& reference);

} // namespace orvex::testing
