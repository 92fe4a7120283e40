#pragma once

#include <array>
#include <cstdint>

namespace orvex {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The 16 colours of the PC text palette, by colour number. Colour 6 is the
// CGA brown, not dark yellow.
inline constexpr std::array<Rgb, 16> palette16 = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// The palette colour of a colour number; numbers beyond 15 use their low four bits.
constexpr Rgb paletteColour(int colourNumber) {
    return palette16[static_cast<unsigned>(colourNumber) & 15u];
}

} // namespace orvex
