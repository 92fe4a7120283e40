#include "console/PixelScreen.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace orvex {

namespace {

// For each row of a character's shape, its eight pixels as the bytes of a word in memory
// order: 0xFF where the shape is set, 0 where not. A whole row is then painted at once.
const std::array<std::uint64_t, 256>& shapeRowBytes() {
    // Made once at first use: a word's bytes in memory order are copied, not
    // cast, as the web build's library has no bit_cast.
    static const std::array<std::uint64_t, 256> table = [] {
        std::array<std::uint64_t, 256> rows{};
        for (unsigned bits = 0; bits < 256; ++bits) {
            std::array<std::uint8_t, 8> bytes{};
            for (unsigned x = 0; x < 8; ++x) {
                bytes[x] = (bits & (0x80u >> x)) != 0 ? 0xFF : 0;
            }
            std::memcpy(&rows[bits], bytes.data(), sizeof rows[bits]);
        }
        return rows;
    }();
    return table;
}

} // namespace

void PixelScreen::reset(int width, int height, int cellWidth, int cellHeight) {
    width_ = width;
    height_ = height;
    cellWidth_ = cellWidth;
    cellHeight_ = cellHeight;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    // cellRows(), cellColumns() and cellIndex() work from the four sizes, so those must be set
    // before this line.
    characterCells_.assign(static_cast<std::size_t>(cellRows() * cellColumns()), 0);
    colourZeroDisplay = 0;
    cellRowStart_.resize(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // With 640 pixels across and 8x14 cells, y = 20 lies in cell row 2, whose first cell has
        // index 80. Storing this spares setPixel() the divisions.
        cellRowStart_[static_cast<std::size_t>(y)] = cellIndex(y / cellHeight + 1, 1);
    }
    cellColumnOf_.resize(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        cellColumnOf_[static_cast<std::size_t>(x)] = static_cast<std::size_t>(x / cellWidth);
    }
}

void PixelScreen::setPixel(int x, int y, std::uint8_t colour) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        pixels_[index(x, y)] = colour;
        characterCells_[cellRowStart_[static_cast<std::size_t>(y)] +
                        cellColumnOf_[static_cast<std::size_t>(x)]] = 0;
    }
}

void PixelScreen::drawLine(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    if (x1 == x2 || y1 == y2) {
        fillRectangle(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), colour);
        return;
    }
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    // Kept in locals: a byte written through a pointer could alias any member for the compiler.
    std::uint8_t* const pixels = pixels_.data();
    std::uint8_t* const characterCells = characterCells_.data();
    const std::size_t* const cellRowStart = cellRowStart_.data();
    const std::size_t* const cellColumnOf = cellColumnOf_.data();
    const int width = width_;
    const int height = height_;
    // A line stays within the rectangle of its ends: with both ends on the screen, no point needs
    // clipping. The step along the longer axis is then taken at every point (the general loop
    // below never fails to take it), so only the step across is decided.
    if (std::min(x1, x2) >= 0 && std::min(y1, y2) >= 0 && std::max(x1, x2) < width &&
        std::max(y1, y2) < height) {
        std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y1) * width + x1;
        const std::ptrdiff_t rowStep = static_cast<std::ptrdiff_t>(stepY) * width;
        if (dx >= -dy) { // x steps at every point; the cells of the row it is in are kept at hand
            std::uint8_t* rowCells = characterCells + cellRowStart[static_cast<std::size_t>(y1)];
            for (int left = dx;; --left) {
                pixels[at] = colour;
                rowCells[cellColumnOf[static_cast<std::size_t>(x1)]] = 0;
                if (left == 0) {
                    break;
                }
                const int doubledError = 2 * error;
                error += dy;
                x1 += stepX;
                at += stepX;
                if (doubledError <= dx) {
                    error += dx;
                    y1 += stepY;
                    at += rowStep;
                    rowCells = characterCells + cellRowStart[static_cast<std::size_t>(y1)];
                }
            }
        } else { // y steps at every point; the column of cells it is in is kept at hand
            std::size_t cellColumn = cellColumnOf[static_cast<std::size_t>(x1)];
            for (int left = -dy;; --left) {
                pixels[at] = colour;
                characterCells[cellRowStart[static_cast<std::size_t>(y1)] + cellColumn] = 0;
                if (left == 0) {
                    break;
                }
                const int doubledError = 2 * error;
                if (doubledError >= dy) {
                    error += dy;
                    x1 += stepX;
                    at += stepX;
                    cellColumn = cellColumnOf[static_cast<std::size_t>(x1)];
                }
                error += dx;
                y1 += stepY;
                at += rowStep;
            }
        }
        return;
    }
    while (true) {
        if (x1 >= 0 && y1 >= 0 && x1 < width && y1 < height) {
            const auto x = static_cast<std::size_t>(x1);
            const auto y = static_cast<std::size_t>(y1);
            pixels[y * static_cast<std::size_t>(width) + x] = colour;
            characterCells[cellRowStart[y] + cellColumnOf[x]] = 0;
        }
        if (x1 == x2 && y1 == y2) {
            break;
        }
        const int doubledError = 2 * error;
        if (doubledError >= dy) {
            error += dy;
            x1 += stepX;
        }
        if (doubledError <= dx) {
            error += dx;
            y1 += stepY;
        }
    }
}

void PixelScreen::fillRectangle(int left, int top, int right, int bottom, std::uint8_t colour) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_ - 1);
    bottom = std::min(bottom, height_ - 1);
    if (left > right || top > bottom) {
        return;
    }
    std::uint8_t* const pixels = pixels_.data();
    const auto width = static_cast<std::size_t>(width_);
    const auto across = static_cast<std::size_t>(right - left + 1);
    for (auto at = index(left, top), end = index(left, bottom); at <= end; at += width) {
        if (across == 1) { // a vertical line: no call for each of its points
            pixels[at] = colour;
        } else {
            std::memset(pixels + at, colour, across);
        }
    }
    for (int row = top / cellHeight_ + 1; row <= bottom / cellHeight_ + 1; ++row) {
        std::fill(characterCells_.begin() + static_cast<long>(cellIndex(row, left / cellWidth_ + 1)),
                  characterCells_.begin() + static_cast<long>(cellIndex(row, right / cellWidth_ + 1)) + 1,
                  std::uint8_t{0});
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
        std::uint8_t* pixelRow = pixels_.data() + index(left, top + y);
        if (cellWidth_ == 8) {
            const std::uint64_t set = shapeRowBytes()[bits & 0xFFu];
            const std::uint64_t painted = set & (0x0101010101010101u * colour);
            std::memcpy(pixelRow, &painted, sizeof painted);
            continue;
        }
        const int shown = std::min(cellWidth_, 8);
        for (int x = 0; x < shown; ++x) {
            pixelRow[x] = (bits & (0x80u >> x)) != 0 ? colour : 0;
        }
        std::fill(pixelRow + shown, pixelRow + cellWidth_, std::uint8_t{0});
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
        // The target starts before the source, so this forward copy is correct although they
        // overlap. With 8-pixel-high cells, top 3 and bottom 5, pixel rows 24 to 39 move to 16 to
        // 31, and row 5 is cleared afterwards.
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
