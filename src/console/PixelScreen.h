#pragma once

#include <cstdint>
#include <vector>

namespace orvex {

// The indexed framebuffer of a graphics mode, and which text cells hold a
// character printed there (so a text device can show the character itself).
class PixelScreen {
public:
    void reset(int width, int height, int cellWidth, int cellHeight);

    int width() const { return width_; }
    int height() const { return height_; }
    int cellWidth() const { return cellWidth_; }
    int cellHeight() const { return cellHeight_; }
    int cellColumns() const { return cellWidth_ == 0 ? 0 : width_ / cellWidth_; }
    int cellRows() const { return cellHeight_ == 0 ? 0 : height_ / cellHeight_; }

    std::uint8_t pixel(int x, int y) const { return pixels_[y * width_ + x]; }
    void setPixel(int x, int y, std::uint8_t colour);
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Which EGA display colour (0-63) colour number 0 shows in the 640x350 mode.
    std::uint8_t colourZeroDisplay = 0;

    friend bool operator==(const PixelScreen&, const PixelScreen&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace orvex
