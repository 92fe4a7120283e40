#include "console/PixelScreen.h"

namespace orvex {

void PixelScreen::reset(int width, int height, int cellWidth, int cellHeight) {
    width_ = width;
    height_ = height;
    cellWidth_ = cellWidth;
    cellHeight_ = cellHeight;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    colourZeroDisplay = 0;
}

void PixelScreen::setPixel(int x, int y, std::uint8_t colour) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        pixels_[y * width_ + x] = colour;
    }
}

} // namespace orvex
