#pragma once

#include "console/SharedBytes.h"

#include <cstdint>
#include <span>
#include <vector>

namespace orvex {

// The indexed framebuffer of a graphics mode, laid out in text cells, and
// which cells hold a character printed there and not drawn over since (so a
// text device can show the character itself). Cell rows and columns count from 1.
class PixelScreen {
  public:
    void reset(int width, int height, int cellWidth, int cellHeight);

    int width() const { return width_; }
    int height() const { return height_; }
    int cellWidth() const { return cellWidth_; }
    int cellHeight() const { return cellHeight_; }
    int cellColumns() const { return cellWidth_ == 0 ? 0 : width_ / cellWidth_; }
    int cellRows() const { return cellHeight_ == 0 ? 0 : height_ / cellHeight_; }

    std::uint8_t pixel(int x, int y) const { return pixels_.bytes()[index(x, y)]; }
    // Points outside the screen are clipped. Drawing into a cell makes it a picture cell.
    void setPixel(int x, int y, std::uint8_t colour);
    // The points of a straight line from one end to the other, both included, as setPixel
    // would draw them one by one.
    void drawLine(int x1, int y1, int x2, int y2, std::uint8_t colour);
    // The same for every point of the rectangle, corners included (left <= right, top <= bottom).
    void fillRectangle(int left, int top, int right, int bottom, std::uint8_t colour);
    const std::vector<std::uint8_t>& pixels() const { return pixels_.bytes(); }

    // Paints a character into a cell: its shape (one byte per pixel row,
    // leftmost pixel in the highest bit) in `colour`, the rest in colour 0.
    void paintCharacter(int row, int column, std::span<const std::uint8_t> shape, std::uint8_t colour);
    bool holdsCharacter(int row, int column) const { return characterCells_[cellIndex(row, column)] != 0; }
    // Cell rows top..bottom become colour 0, without characters.
    void clearCellRows(int top, int bottom);
    // Moves cell rows top+1..bottom up by one; a cleared row comes in at the bottom.
    void scrollCellRowsUp(int top, int bottom);

    // Which EGA display colour (0-63) colour number 0 shows in the 640x350 mode.
    std::uint8_t colourZeroDisplay = 0;

    friend bool operator==(const PixelScreen&, const PixelScreen&) = default;

  private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    std::size_t cellIndex(int row, int column) const {
        return static_cast<std::size_t>((row - 1) * cellColumns() + (column - 1));
    }
    bool isCell(int row, int column) const {
        return row >= 1 && column >= 1 && row <= cellRows() && column <= cellColumns();
    }

    int width_ = 0;
    int height_ = 0;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    SharedBytes pixels_; // copies of the screen share them until one draws
    std::vector<std::uint8_t> characterCells_;
    // The index in characterCells_ of each pixel row's cells and each pixel column's cell:
    // setPixel is the hot path of drawing lines.
    std::vector<std::size_t> cellRowStart_;
    std::vector<std::size_t> cellColumnOf_;
};

} // namespace orvex
