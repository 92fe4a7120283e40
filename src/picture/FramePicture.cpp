/*
 * Turns a Frame into ARGB pixels, taking one of two paths by display mode: text cells are drawn
 * through the font, graphics screens through a table of 256 colours. Both paths size the picture
 * first and then write the cell rows that the ChangedRows argument contains. The full redraw is
 * the partial one with all rows. The cursor is not drawn into the pixels; cursorBlock computes it
 * separately, so a caller can show or hide it without redrawing the cells.
 */
#include "picture/FramePicture.h"

#include "console/CellFont.h"
#include "console/GraphicsColours.h"
#include "console/Palette16.h"

#include <array>

namespace orvex {

namespace {

constexpr int textCellWidth = 8;
constexpr int textCellHeight = 16;

// The alpha byte is fixed at FF, so every colour made here is opaque; red 0x12, green 0x34, blue
// 0x56 give 0xFF123456.
constexpr std::uint32_t argbOf(Rgb colour) {
    return 0xFF000000u | (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
}

// The underline cursor: the cell's pixel rows it covers, as the display
// adapters set it for each cell height.
struct CursorLines {
    // Both lines count from 0 at the top of the cell, and `last` is included.
    int first;
    int last;
};

// A height without a case of its own gets two lines that leave one free line below them: 16 gives
// 13 and 14.
CursorLines cursorLines(int cellHeight) {
    switch (cellHeight) {
    case 8:
        return {6, 7};
    case 14:
        return {11, 12};
    default:
        return {cellHeight - 3, cellHeight - 2};
    }
}

// With an unchanged size the vector keeps its pixels, and a partial redraw depends on that for the
// rows it skips.
void resize(FramePicture& picture, int width, int height) {
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

// Writes each contained row cell by cell. Both colours are looked up once per cell, as they hold
// for all of its 128 pixels.
void drawText(const Frame& frame, const CellFont& font, const ChangedRows& rows, FramePicture& picture) {
    resize(picture, TextScreen::columns * textCellWidth, TextScreen::rows * textCellHeight);
    for (int row = 1; row <= TextScreen::rows; ++row) {
        if (!rows.contains(row)) {
            continue;
        }
        for (int column = 1; column <= TextScreen::columns; ++column) {
            const Cell& cell = frame.text.at(row, column);
            const std::uint32_t foreground = argbOf(paletteColour(cell.foreground));
            const std::uint32_t background = argbOf(paletteColour(cell.background));
            for (int y = 0; y < textCellHeight; ++y) {
                // A font lower than the 16-line cell leaves the remaining lines in the background
                // colour, and the font is not read past its height.
                const std::uint8_t bits = y < font.height() ? font.row(cell.character, y) : 0;
                // Index of the cell's leftmost pixel on line y: row 2, column 3, y 0 gives 16 *
                // 640 + 16 = 10256.
                auto* out = &picture.pixels[static_cast<std::size_t>(
                    ((row - 1) * textCellHeight + y) * picture.width + (column - 1) * textCellWidth)];
                for (int x = 0; x < textCellWidth; ++x) {
                    // The highest bit of a font row is its leftmost pixel.
                    out[x] = (bits & (0x80 >> x)) != 0 ? foreground : background;
                }
            }
        }
    }
}

// The colour indices lie in the same order as the picture's pixels, so a cell row is one unbroken
// run of width * cellHeight entries and a single index serves both buffers.
void drawPixels(const PixelScreen& screen, const std::array<std::uint32_t, 256>& colours,
                const ChangedRows& rows, FramePicture& picture) {
    resize(picture, screen.width(), screen.height());
    const auto& indices = screen.pixels();
    const auto rowPixels =
        static_cast<std::size_t>(screen.width()) * static_cast<std::size_t>(screen.cellHeight());
    for (int row = 1; row <= screen.cellRows(); ++row) {
        if (!rows.contains(row)) {
            continue;
        }
        const std::size_t first = static_cast<std::size_t>(row - 1) * rowPixels;
        for (std::size_t i = first; i < first + rowPixels; ++i) {
            picture.pixels[i] = colours[indices[i]];
        }
    }
}

// What each of the 256 colour numbers shows in the frame's graphics mode.
std::array<std::uint32_t, 256> modeColours(const Frame& frame) {
    // Built once per draw, so that the pixel loop needs only a table lookup.
    std::array<std::uint32_t, 256> colours{};
    for (int i = 0; i < 256; ++i) {
        colours[static_cast<std::size_t>(i)] = argbOf(graphicsColour(frame, static_cast<std::uint8_t>(i)));
    }
    return colours;
}

} // namespace

void drawFramePicture(const Frame& frame, const CellFont& textFont, FramePicture& picture) {
    drawFramePicture(frame, textFont, ChangedRows::all(), picture);
}

// The border is set on every call, even when `rows` contains no row.
void drawFramePicture(const Frame& frame, const CellFont& textFont, const ChangedRows& rows,
                      FramePicture& picture) {
    switch (frame.mode) {
    case DisplayMode::Text:
        drawText(frame, textFont, rows, picture);
        picture.border = argbOf(paletteColour(frame.border));
        break;
    case DisplayMode::Graphics320x200:
    case DisplayMode::Graphics640x350:
        drawPixels(frame.pixels, modeColours(frame), rows, picture);
        // A graphics mode is set with the border black; only the text mode has a border colour.
        picture.border = argbOf(paletteColour(0));
        break;
    }
}

// The bottom is exclusive, so neighbouring rows meet without overlap: in text mode row 2 gives 16
// to 32.
PixelRows pixelRowsOf(const Frame& frame, int row) {
    const int height = frame.mode == DisplayMode::Text ? textCellHeight : frame.pixels.cellHeight();
    return PixelRows{(row - 1) * height, row * height};
}

std::optional<CursorBlock> cursorBlock(const Frame& frame) {
    if (!frame.cursorVisible) {
        return std::nullopt;
    }
    const bool text = frame.mode == DisplayMode::Text;
    const int cellWidth = text ? textCellWidth : frame.pixels.cellWidth();
    const int cellHeight = text ? textCellHeight : frame.pixels.cellHeight();
    // A graphics screen without a cell size has no place for a cursor.
    if (cellWidth <= 0 || cellHeight <= 0) {
        return std::nullopt;
    }
    // In the text mode the cursor takes the colour of the character under it;
    // the graphics modes draw it in white.
    const int colour = text ? frame.text.at(frame.cursorRow, frame.cursorColumn).foreground : 15;
    const auto [first, last] = cursorLines(cellHeight);
    // The added 1 counts the last line too: in text mode, row 1 gives y 13 and height 2.
    return CursorBlock{(frame.cursorColumn - 1) * cellWidth, (frame.cursorRow - 1) * cellHeight + first,
                       cellWidth, last - first + 1, argbOf(paletteColour(colour))};
}

} // namespace orvex
