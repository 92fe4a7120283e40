/*
 * Turns a pixel's colour number into the RGB value the frame's mode shows, from a 256-entry table
 * filled at compile time or from the EGA tables.
 */
#include "console/GraphicsColours.h"

#include "console/EgaColours.h"
#include "console/VgaPalette.h"

#include <array>

namespace orvex {

namespace {

constexpr std::array<Rgb, 256> vgaColours = [] {
    std::array<Rgb, 256> colours{};
    for (int i = 0; i < 256; ++i) {
        colours[static_cast<std::size_t>(i)] = vgaColour(i);
    }
    return colours;
}();

} // namespace

Rgb graphicsColour(const Frame& frame, std::uint8_t colour) {
    switch (frame.mode) {
    case DisplayMode::Graphics320x200:
        return vgaColours[colour];
    case DisplayMode::Graphics640x350:
        // Just the low four bits count, so 16 shows colourZeroDisplay just as 0 does.
        if ((colour & 0x0F) == 0) {
            return egaColours[frame.pixels.colourZeroDisplay & 0x3F];
        }
        return egaColours[egaDefaultRegisters[colour & 0x0F]];
    case DisplayMode::Text:
        break;
    }
    return paletteColour(colour);
}

} // namespace orvex
