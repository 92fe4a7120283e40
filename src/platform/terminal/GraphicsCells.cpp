#include "platform/terminal/GraphicsCells.h"

#include "console/CodePage437.h"
#include "console/GraphicsColours.h"

#include <algorithm>
#include <array>
#include <optional>

namespace orvex {

namespace {

constexpr char32_t upperHalfBlock = U'\u2580';

// The colour a block of pixels shows as one half block: the colour that most
// of its pixels have, unless another colour runs right across or down the
// block as a thin line, as a one-pixel outline does; then that line shows, so that boxes and
// frames stay visible at the terminal's coarser grid.
std::uint8_t blockColour(const PixelScreen& pixels, int left, int top, int width, int height) {
    std::array<int, 256> counts{};
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            ++counts[pixels.pixel(x, y)];
        }
    }
    auto fillsALine = [&](std::uint8_t colour) {
        for (int y = top; y < top + height; ++y) {
            int run = 0;
            for (int x = left; x < left + width; ++x) {
                run += pixels.pixel(x, y) == colour ? 1 : 0;
            }
            if (run == width) {
                return true;
            }
        }
        for (int x = left; x < left + width; ++x) {
            int run = 0;
            for (int y = top; y < top + height; ++y) {
                run += pixels.pixel(x, y) == colour ? 1 : 0;
            }
            if (run == height) {
                return true;
            }
        }
        return false;
    };
    std::size_t majority = 0;
    for (std::size_t colour = 1; colour < counts.size(); ++colour) {
        if (counts[colour] > counts[majority]) {
            majority = colour;
        }
    }
    // At most two pixels thick: a wider band is a shape of its own, and the majority shows it fairly.
    const int thinLine = 2 * std::max(width, height);
    std::optional<std::size_t> line;
    for (std::size_t colour = 0; colour < counts.size(); ++colour) {
        if (counts[colour] > 0 && counts[colour] <= thinLine && counts[colour] < counts[majority] &&
            (!line || counts[colour] > counts[*line]) &&
            fillsALine(static_cast<std::uint8_t>(colour))) {
            line = colour;
        }
    }
    return static_cast<std::uint8_t>(line.value_or(majority));
}

TerminalCell halfBlocks(const Frame& frame, int left, int top, int width, int halfHeight) {
    const Rgb upper = graphicsColour(frame, blockColour(frame.pixels, left, top, width, halfHeight));
    const Rgb lower =
        graphicsColour(frame, blockColour(frame.pixels, left, top + halfHeight, width, halfHeight));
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
