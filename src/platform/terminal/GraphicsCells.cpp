#include "platform/terminal/GraphicsCells.h"

#include "console/CodePage437.h"
#include "console/GraphicsColours.h"

#include <array>

namespace orvex {

namespace {

constexpr char32_t upperHalfBlock = U'\u2580';

// The colour number that most pixels of the block have; a tie goes to the lower number.
std::uint8_t majorityColour(const PixelScreen& pixels, int left, int top, int width, int height) {
    std::array<int, 256> counts{};
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            ++counts[pixels.pixel(x, y)];
        }
    }
    int best = 0;
    for (int colour = 1; colour < 256; ++colour) {
        if (counts[static_cast<std::size_t>(colour)] > counts[static_cast<std::size_t>(best)]) {
            best = colour;
        }
    }
    return static_cast<std::uint8_t>(best);
}

TerminalCell halfBlocks(const Frame& frame, int left, int top, int width, int halfHeight) {
    const Rgb upper = graphicsColour(frame, majorityColour(frame.pixels, left, top, width, halfHeight));
    const Rgb lower =
        graphicsColour(frame, majorityColour(frame.pixels, left, top + halfHeight, width, halfHeight));
    if (upper == lower) {
        return TerminalCell{U' ', upper, lower};
    }
    return TerminalCell{upperHalfBlock, upper, lower};
}

TerminalCell printedCharacter(const Frame& frame, const Cell& cell) {
    const char32_t glyph = cell.character == 0 ? U' ' : unicodeOfCodePage437(cell.character);
    return TerminalCell{glyph, graphicsColour(frame, cell.foreground), graphicsColour(frame, 0)};
}

} // namespace

int terminalColumnsPerCell(const Frame& frame) {
    return frame.mode == DisplayMode::TitleGraphics ? 2 : 1;
}

void placeGraphicsCells(const Frame& frame, ScreenPlacement at, TerminalGrid& grid) {
    const PixelScreen& pixels = frame.pixels;
    const int perCell = terminalColumnsPerCell(frame);
    const int blockWidth = pixels.cellWidth() / perCell;
    const int halfHeight = pixels.cellHeight() / 2;
    for (int row = 1; row <= pixels.cellRows(); ++row) {
        for (int column = 1; column <= pixels.cellColumns(); ++column) {
            const int terminalColumn = at.left + (column - 1) * perCell;
            const int terminalRow = at.top + row - 1;
            if (pixels.holdsCharacter(row, column)) {
                const TerminalCell character = printedCharacter(frame, frame.text.at(row, column));
                grid.at(terminalRow, terminalColumn) = character;
                for (int extra = 1; extra < perCell; ++extra) {
                    grid.at(terminalRow, terminalColumn + extra) =
                        TerminalCell{U' ', character.foreground, character.background};
                }
                continue;
            }
            for (int part = 0; part < perCell; ++part) {
                grid.at(terminalRow, terminalColumn + part) =
                    halfBlocks(frame, (column - 1) * pixels.cellWidth() + part * blockWidth,
                               (row - 1) * pixels.cellHeight(), blockWidth, halfHeight);
            }
        }
    }
}

} // namespace orvex
