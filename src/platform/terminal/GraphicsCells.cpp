#include "platform/terminal/GraphicsCells.h"

#include "console/GraphicsColours.h"
#include "platform/terminal/MosaicCells.h"
#include "text/CodePage437.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>

namespace orvex {

namespace {

constexpr char32_t upperHalfBlock = U'\u2580';

// The colour a block of pixels shows as one half block: the colour that most
// of its pixels have, unless another colour runs right across or down the
// block as a thin line, as a one-pixel outline does; then that line shows, so that boxes and
// frames stay visible at the terminal's coarser grid.
// A block of a graphics cell is at most 8 pixels wide and 7 high.
constexpr int widestBlock = 8;
constexpr int largestBlock = 64;

struct ColourCount {
    std::uint8_t colour = 0;
    int count = 0;

    // More pixels first; a tie goes to the lower colour number.
    bool beats(const ColourCount& other) const {
        return count > other.count || (count == other.count && colour < other.colour);
    }
};

// The first `width` bytes of a word set, in memory order, for each width up to 8.
constexpr std::array<std::uint64_t, widestBlock + 1> widthMasks = [] {
    std::array<std::uint64_t, widestBlock + 1> masks{};
    for (std::size_t width = 0; width < masks.size(); ++width) {
        std::array<std::uint8_t, widestBlock> bytes{};
        std::fill_n(bytes.begin(), width, std::uint8_t{0xFF});
        masks[width] = std::bit_cast<std::uint64_t>(bytes);
    }
    return masks;
}();

// One row of a block as the bytes of a word, the pixels past its width zero. Where a whole
// word can be read without leaving the screen, it is read at once and masked.
std::uint64_t rowBits(const std::uint8_t* row, const std::uint8_t* screenEnd, int width) {
    std::uint64_t bits = 0;
    if (screenEnd - row >= widestBlock) {
        std::memcpy(&bits, row, widestBlock);
        return bits & widthMasks[static_cast<std::size_t>(width)];
    }
    std::memcpy(&bits, row, static_cast<std::size_t>(width));
    return bits;
}

std::uint8_t blockColour(const PixelScreen& pixels, int left, int top, int width, int height) {
    width = std::clamp(width, 1, widestBlock);
    height = std::clamp(height, 1, largestBlock / width);
    const auto screenWidth = static_cast<std::size_t>(pixels.width());
    const std::uint8_t* first =
        pixels.pixels().data() + static_cast<std::size_t>(top) * screenWidth + static_cast<std::size_t>(left);
    const std::uint8_t* screenEnd = pixels.pixels().data() + pixels.pixels().size();
    const std::uint64_t widthMask = widthMasks[static_cast<std::size_t>(width)];
    constexpr std::uint64_t everyByte = 0x0101010101010101;

    // The colours that fill a whole row (a row equal to its first pixel everywhere) or a
    // whole column (a column equal to the first row there), in a short list: a block has at
    // most one for each of its rows and columns.
    std::array<std::uint8_t, widestBlock + largestBlock> lineColours;
    std::size_t lines = 0;
    const std::uint64_t firstRow = rowBits(first, screenEnd, width);
    const std::uint64_t allFirst = (everyByte * first[0]) & widthMask;
    std::uint64_t columnsDiffering = 0;
    std::uint64_t oneColourRows = 0; // a bit for each row of one colour
    bool oneColour = true;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = first + static_cast<std::size_t>(y) * screenWidth;
        const std::uint64_t bits = rowBits(row, screenEnd, width);
        oneColour = oneColour && bits == allFirst;
        if (bits == ((everyByte * row[0]) & widthMask)) {
            lineColours[lines++] = row[0];
            oneColourRows |= std::uint64_t{1} << y;
        }
        columnsDiffering |= bits ^ firstRow;
    }
    // Most blocks, and all of an empty screen, are of one colour; they need no counting.
    if (oneColour) {
        return first[0];
    }
    // The pixels counted per colour (a row of one colour at once), the majority found as they are.
    std::array<std::uint8_t, 256> perColour{};
    ColourCount majority;
    auto count = [&](std::uint8_t colour, int times) {
        perColour[colour] = static_cast<std::uint8_t>(perColour[colour] + times);
        const ColourCount counted{colour, perColour[colour]};
        if (counted.beats(majority)) {
            majority = counted;
        }
    };
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = first + static_cast<std::size_t>(y) * screenWidth;
        if ((oneColourRows >> y & 1) != 0) {
            count(row[0], width);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            count(row[x], 1);
        }
    }
    std::array<std::uint8_t, widestBlock> columnDiffers{};
    std::memcpy(columnDiffers.data(), &columnsDiffering, columnDiffers.size());
    for (int x = 0; x < width; ++x) {
        if (columnDiffers[static_cast<std::size_t>(x)] == 0) {
            lineColours[lines++] = first[x];
        }
    }
    // A colour that runs right across or down the block and is at most two pixels thick (a wider
    // band is a shape of its own, and the majority shows it fairly) shows instead of the majority.
    // (A colour listed twice weighs the same both times.)
    const int thinLine = 2 * std::max(width, height);
    std::optional<ColourCount> line;
    for (std::size_t i = 0; i < lines; ++i) {
        const ColourCount candidate{lineColours[i], perColour[lineColours[i]]};
        if (candidate.count <= thinLine && candidate.count < majority.count &&
            (!line || candidate.beats(*line))) {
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
