#pragma once

#include "console/Palette16.h"

#include <string>
#include <vector>

namespace orvex::testing {

// A decoded picture; pixels nothing was drawn on are nullopt-like: `drawn` false.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
    std::vector<bool> drawn;
    std::string error; // empty when the data was read whole
    Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    bool isDrawn(int x, int y) const { return drawn[static_cast<std::size_t>(y * width + x)]; }
};

// A small sixel reader: DCS parameters, raster attributes, RGB colour
// definitions, colour selection, repeats, carriage return and next band.
DecodedImage decodeSixel(const std::string& data);

// A PNG reader for 8-bit palette images: the chunks and their CRCs, the
// zlib stream inflated, every row unfiltered.
DecodedImage decodePng(const std::string& file);

} // namespace orvex::testing
