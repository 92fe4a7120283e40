#pragma once

#include "platform/terminal/graphics/GraphicsDetection.h"
#include "platform/terminal/graphics/IndexedImage.h"

#include <string>

namespace orvex {

// Where an image goes: its top left cell (from 0) and its size in pixels.
struct ImageArea {
    int row = 0;
    int column = 0;
    PixelSize pixels;
    friend bool operator==(const ImageArea&, const ImageArea&) = default;
};

// The 80 columns and 25 rows from the screen's top left cell, in pixels of
// `cell`. An image that reaches the terminal's last row makes some
// terminals scroll, so the picture is then squeezed into the 24 rows above
// it. A sixel image stops at its last whole band of six pixel rows, for the
// same reason.
ImageArea imageArea(int terminalHeight, int screenTop, int screenLeft, PixelSize cell,
                    GraphicsProtocol protocol);

// The bytes that put `image` at `area` in the protocol, replacing the image
// put there before; the cursor is left anywhere. `colourRegisters` is what
// the terminal said it has for sixel (0: it did not say).
std::string imageCommand(const IndexedImage& image, ImageArea area, GraphicsProtocol protocol,
                         int colourRegisters);

// What takes the image away again where the cells alone do not (kitty).
std::string imageRemoval(GraphicsProtocol protocol);

} // namespace orvex
