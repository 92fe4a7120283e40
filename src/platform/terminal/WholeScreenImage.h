#pragma once

#include "console/CellFont.h"
#include "console/Frame.h"
#include "platform/terminal/graphics/ImageCommands.h"
#include "platform/terminal/graphics/IndexedImage.h"

namespace orvex {

// Where the whole screen goes as one image in a terminal too small for its
// cells: fitted to the terminal's rows but its last (which would scroll some
// terminals), centred on whole cells; whole pixels of the picture where they
// fit (the 320x200 mode's pixels doubled), else scaled down to fit. Empty
// when the terminal has no room at all.
ImageArea wholeScreenArea(const Frame& frame, int width, int height, PixelSize cell,
                          GraphicsProtocol protocol);

// Every screen, the text screens too, as the PC display shows it (text in
// `textFont`, 16 pixels high, and the typing cursor), scaled to `size`.
IndexedImage wholeScreenImage(const Frame& frame, const CellFont& textFont, PixelSize size);

} // namespace orvex
