#include "platform/terminal/GraphicsCells.h"

#include "console/GraphicsColours.h"
#include "platform/terminal/MosaicCells.h"
#include "text/CodePage437.h"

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
// A block of a graphics cell is at most 8 pixels wide and 7 high.
constexpr int largestBlock = 64;

struct ColourCount {
    std::uint8_t colour;
    int count;
};

std::uint8_t blockColour(const PixelScreen& pixels, int left, int top, int width, int height) {
    width = std::clamp(width, 1, 8);
    height = std::clamp(height, 1, largestBlock / width);
    std::array<std::uint8_t, largestBlock> block; // only the block's size of it is used
    const std::uint8_t* screen = pixels.pixels().data();
    const auto screenWidth = static_cast<std::size_t>(pixels.width());
    for (int y = 0; y < height; ++y) {
        std::copy_n(screen + static_cast<std::size_t>(top + y) * screenWidth + static_cast<std::size_t>(left),
                    width, block.begin() + y * width);
    }
    const int size = width * height;
    // Most blocks, and all of an empty screen, are of one colour; they need no counting.
    if (std::all_of(block.begin() + 1, block.begin() + size, [&](std::uint8_t c) { return c == block[0]; })) {
        return block[0];
    }
    std::array<std::uint8_t, 256> perColour{};
    for (int i = 0; i < size; ++i) {
        ++perColour[block[static_cast<std::size_t>(i)]];
    }
    std::array<ColourCount, largestBlock> counts; // only the first `distinct` are used
    int distinct = 0;
    for (int i = 0; i < size; ++i) {
        const std::uint8_t colour = block[static_cast<std::size_t>(i)];
        if (perColour[colour] != 0) {
            counts[static_cast<std::size_t>(distinct++)] = ColourCount{colour, perColour[colour]};
            perColour[colour] = 0;
        }
    }
    auto at = [&](int x, int y) { return block[static_cast<std::size_t>(y * width + x)]; };
    auto fillsALine = [&](std::uint8_t colour) {
        for (int y = 0; y < height; ++y) {
            int run = 0;
            for (int x = 0; x < width; ++x) {
                run += at(x, y) == colour ? 1 : 0;
            }
            if (run == width) {
                return true;
            }
        }
        for (int x = 0; x < width; ++x) {
            int run = 0;
            for (int y = 0; y < height; ++y) {
                run += at(x, y) == colour ? 1 : 0;
            }
            if (run == height) {
                return true;
            }
        }
        return false;
    };
    // The majority; a tie goes to the lower colour number.
    ColourCount majority = counts[0];
    for (int i = 1; i < distinct; ++i) {
        const ColourCount& candidate = counts[static_cast<std::size_t>(i)];
        if (candidate.count > majority.count ||
            (candidate.count == majority.count && candidate.colour < majority.colour)) {
            majority = candidate;
        }
    }
    // At most two pixels thick: a wider band is a shape of its own, and the majority shows it fairly.
    const int thinLine = 2 * std::max(width, height);
    std::optional<ColourCount> line;
    for (int i = 0; i < distinct; ++i) {
        const ColourCount& candidate = counts[static_cast<std::size_t>(i)];
        const bool stronger = !line || candidate.count > line->count ||
                              (candidate.count == line->count && candidate.colour < line->colour);
        if (candidate.count <= thinLine && candidate.count < majority.count && stronger &&
            fillsALine(candidate.colour)) {
            line = candidate;
        }
    }
    return line ? line->colour : majority.colour;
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
    return frame.mode == DisplayMode::Graphics320x200 ? 2 : 1;
}

TerminalCell graphicsCell(const Frame& frame, int row, int column, int part, CellMosaic mosaic) {
    const PixelScreen& pixels = frame.pixels;
    if (pixels.holdsCharacter(row, column)) {
        const TerminalCell character = printedCharacter(frame, frame.text.at(row, column));
        return part == 0 ? character : TerminalCell{U' ', character.foreground, character.background};
    }
    const int blockWidth = pixels.cellWidth() / terminalColumnsPerCell(frame);
    if (mosaic != CellMosaic::HalfBlocks) {
        return mosaicCell(frame, (column - 1) * pixels.cellWidth() + part * blockWidth,
                          (row - 1) * pixels.cellHeight(), blockWidth, pixels.cellHeight(), mosaic);
    }
    return halfBlocks(frame, (column - 1) * pixels.cellWidth() + part * blockWidth,
                      (row - 1) * pixels.cellHeight(), blockWidth, pixels.cellHeight() / 2);
}

void placeGraphicsCells(const Frame& frame, ScreenPlacement at, TerminalGrid& grid, CellMosaic mosaic) {
    const int perCell = terminalColumnsPerCell(frame);
    for (int row = 1; row <= frame.pixels.cellRows(); ++row) {
        for (int column = 1; column <= frame.pixels.cellColumns(); ++column) {
            for (int part = 0; part < perCell; ++part) {
                grid.at(at.top + row - 1, at.left + (column - 1) * perCell + part) =
                    graphicsCell(frame, row, column, part, mosaic);
            }
        }
    }
}

} // namespace orvex
