#include "platform/terminal/GraphicsCellCache.h"

#include "platform/terminal/GraphicsCells.h"

#include <algorithm>
#include <vector>

namespace orvex {
namespace {

// Whether every cell of `next` may show differently from the same cell of
// `previous` though its pixels and character stayed: another layout of cells,
// or colour numbers that stand for other colours.
bool looksDifferent(const Frame& previous, const Frame& next) {
    const PixelScreen& before = previous.pixels;
    const PixelScreen& after = next.pixels;
    return previous.mode != next.mode || before.width() != after.width() ||
           before.height() != after.height() || before.cellWidth() != after.cellWidth() ||
           before.cellHeight() != after.cellHeight() || before.colourZeroDisplay != after.colourZeroDisplay;
}

// Which cells, row by row, hold a pixel that differs between two screens of
// the same layout. A row of pixels that stayed is passed over in one comparison.
std::vector<bool> cellsWithOtherPixels(const PixelScreen& before, const PixelScreen& after) {
    const int columns = after.cellColumns();
    std::vector<bool> changed(static_cast<std::size_t>(after.cellRows() * columns), false);
    const long width = after.width();
    const long cellWidth = after.cellWidth();
    for (int y = 0; y < after.height(); ++y) {
        const auto rowBefore = before.pixels().begin() + y * width;
        const auto rowAfter = after.pixels().begin() + y * width;
        if (std::equal(rowAfter, rowAfter + width, rowBefore)) {
            continue;
        }
        const auto firstCell = static_cast<std::size_t>(y / after.cellHeight() * columns);
        for (int column = 0; column < columns; ++column) {
            const long left = column * cellWidth;
            if (!std::equal(rowAfter + left, rowAfter + left + cellWidth, rowBefore + left)) {
                changed[firstCell + static_cast<std::size_t>(column)] = true;
            }
        }
    }
    return changed;
}

} // namespace

void GraphicsCellCache::place(const Frame& frame, ScreenPlacement at, TerminalGrid& grid) {
    const bool everything = !previous_ || looksDifferent(*previous_, frame);
    const PixelScreen& pixels = frame.pixels;
    const int perCell = terminalColumnsPerCell(frame);
    std::vector<bool> otherPixels;
    if (everything) {
        cells_ = TerminalGrid(pixels.cellColumns() * perCell, pixels.cellRows(), TerminalCell{});
    } else {
        otherPixels = cellsWithOtherPixels(previous_->pixels, pixels);
    }
    for (int row = 1; row <= pixels.cellRows(); ++row) {
        for (int column = 1; column <= pixels.cellColumns(); ++column) {
            if (!everything &&
                !otherPixels[static_cast<std::size_t>((row - 1) * pixels.cellColumns() + column - 1)] &&
                !characterChanged(frame, row, column)) {
                continue;
            }
            for (int part = 0; part < perCell; ++part) {
                cells_.at(row - 1, (column - 1) * perCell + part) = graphicsCell(frame, row, column, part);
            }
        }
    }
    previous_ = frame;
    for (int row = 0; row < cells_.height(); ++row) {
        for (int column = 0; column < cells_.width(); ++column) {
            grid.at(at.top + row, at.left + column) = cells_.at(row, column);
        }
    }
}

bool GraphicsCellCache::characterChanged(const Frame& frame, int row, int column) const {
    const bool holdsCharacter = frame.pixels.holdsCharacter(row, column);
    // A blank printed in another colour leaves every pixel as it was.
    return holdsCharacter != previous_->pixels.holdsCharacter(row, column) ||
           (holdsCharacter && frame.text.at(row, column) != previous_->text.at(row, column));
}

} // namespace orvex
