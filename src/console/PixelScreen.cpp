#include "console/PixelScreen.h"

#include <algorithm>

namespace orvex {

void PixelScreen::reset(int width, int height, int cellWidth, int cellHeight) {
    width_ = width;
    height_ = height;
    cellWidth_ = cellWidth;
    cellHeight_ = cellHeight;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    characterCells_.assign(static_cast<std::size_t>(cellRows() * cellColumns()), 0);
    colourZeroDisplay = 0;
}

void PixelScreen::setPixel(int x, int y, std::uint8_t colour) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        pixels_[index(x, y)] = colour;
        characterCells_[cellIndex(y / cellHeight_ + 1, x / cellWidth_ + 1)] = 0;
    }
}

void PixelScreen::paintCharacter(int row, int column, std::span<const std::uint8_t> shape,
                                 std::uint8_t colour) {
    if (!isCell(row, column)) {
        return;
    }
    const int left = (column - 1) * cellWidth_;
    const int top = (row - 1) * cellHeight_;
    for (int y = 0; y < cellHeight_; ++y) {
        const unsigned bits =
            static_cast<std::size_t>(y) < shape.size() ? shape[static_cast<std::size_t>(y)] : 0u;
        for (int x = 0; x < cellWidth_; ++x) {
            const bool set = x < 8 && (bits & (0x80u >> x)) != 0;
            pixels_[index(left + x, top + y)] = set ? colour : 0;
        }
    }
    characterCells_[cellIndex(row, column)] = 1;
}

void PixelScreen::clearCellRows(int top, int bottom) {
    top = std::max(top, 1);
    bottom = std::min(bottom, cellRows());
    if (top > bottom) {
        return;
    }
    std::fill(pixels_.begin() + static_cast<long>(index(0, (top - 1) * cellHeight_)),
              pixels_.begin() + static_cast<long>(index(0, bottom * cellHeight_)), std::uint8_t{0});
    std::fill(characterCells_.begin() + static_cast<long>(cellIndex(top, 1)),
              characterCells_.begin() + static_cast<long>(cellIndex(bottom, cellColumns()) + 1),
              std::uint8_t{0});
}

void PixelScreen::scrollCellRowsUp(int top, int bottom) {
    top = std::max(top, 1);
    bottom = std::min(bottom, cellRows());
    if (top > bottom) {
        return;
    }
    if (top < bottom) {
        std::copy(pixels_.begin() + static_cast<long>(index(0, top * cellHeight_)),
                  pixels_.begin() + static_cast<long>(index(0, bottom * cellHeight_)),
                  pixels_.begin() + static_cast<long>(index(0, (top - 1) * cellHeight_)));
        std::copy(characterCells_.begin() + static_cast<long>(cellIndex(top + 1, 1)),
                  characterCells_.begin() + static_cast<long>(cellIndex(bottom, cellColumns()) + 1),
                  characterCells_.begin() + static_cast<long>(cellIndex(top, 1)));
    }
    clearCellRows(bottom, bottom);
}

} // namespace orvex
