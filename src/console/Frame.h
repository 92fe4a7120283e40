#pragma once

#include "console/PixelScreen.h"
#include "console/TextScreen.h"

#include <cstdint>

namespace orvex {

enum class DisplayMode {
    Text,            // 80x25 cells, 16 colours
    Graphics320x200, // 320x200 pixels, 256 colours, 8x8 cells on 40x25
    Graphics640x350, // 640x350 pixels, 16 colours, 8x14 cells on 80x25
};

// Everything a device needs to show the display at one moment.
struct Frame {
    DisplayMode mode = DisplayMode::Text;
    TextScreen text;    // the text mode's cells; in graphics modes, the characters printed into cells
    PixelScreen pixels; // the graphics modes' framebuffer
    std::uint8_t border = 0;
    int cursorRow = 1;
    int cursorColumn = 1;
    bool cursorVisible = false; // shown while a line is typed
};

} // namespace orvex
