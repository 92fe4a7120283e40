#include "platform/terminal/TerminalGrid.h"

#include "platform/terminal/GraphicsCellCache.h"
#include "platform/terminal/GraphicsCells.h"
#include "text/CodePage437.h"

#include <algorithm>
#include <string_view>

namespace orvex {
namespace {

constexpr std::string_view tooSmallMessage = "Please make this terminal at least 80 columns by 25 rows.";

// The text cells, as the text mode shows them.
void placeTextCells(const TextScreen& text, ScreenPlacement at, TerminalGrid& grid) {
    for (int row = 1; row <= TextScreen::rows; ++row) {
        for (int column = 1; column <= TextScreen::columns; ++column) {
            const Cell& cell = text.at(row, column);
            const char32_t glyph = cell.character == 0 ? U' ' : unicodeOfCodePage437(cell.character);
            grid.at(at.top + row - 1, at.left + column - 1) =
                TerminalCell{glyph, paletteColour(cell.foreground), paletteColour(cell.background)};
        }
    }
}

TerminalGrid borderGrid(const Frame& frame, int width, int height) {
    const Rgb border = paletteColour(frame.border);
    return TerminalGrid(width, height, TerminalCell{U' ', border, border});
}

// The whole screen is placed on a grid of at least 25 rows; a terminal one row
// short takes the rows it has from it.
template <typename PlaceGraphics>
TerminalGrid compose(const Frame& frame, int width, int height, PlaceGraphics placeGraphics) {
    const ScreenPlacement at = placeScreen(width, height, frame.cursorRow);
    const int leftOut = std::max(0, -at.top);
    TerminalGrid whole = borderGrid(frame, width, std::max(height, TextScreen::rows));
    const ScreenPlacement inWhole{std::max(0, at.top), at.left};
    if (frame.mode == DisplayMode::Text) {
        placeTextCells(frame.text, inWhole, whole);
    } else {
        placeGraphics(frame, inWhole, whole);
    }
    if (whole.height() == height) {
        return whole;
    }
    TerminalGrid grid(width, height, TerminalCell{});
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            grid.at(row, column) = whole.at(row + leftOut, column);
        }
    }
    return grid;
}

} // namespace

TerminalGrid composeFrame(const Frame& frame, int width, int height) {
    return compose(frame, width, height, placeGraphicsCells);
}

TerminalGrid composeFrame(const Frame& frame, int width, int height, GraphicsCellCache& graphics) {
    return compose(frame, width, height,
                   [&graphics](const Frame& shown, ScreenPlacement at, TerminalGrid& grid) {
                       graphics.place(shown, at, grid);
                   });
}

TerminalCursor cursorOf(const Frame& frame, int width, int height) {
    const ScreenPlacement at = placeScreen(width, height, frame.cursorRow);
    const int perCell = frame.mode == DisplayMode::Text ? 1 : terminalColumnsPerCell(frame);
    return TerminalCursor{frame.cursorVisible, at.top + std::clamp(frame.cursorRow, 1, TextScreen::rows) - 1,
                          at.left + (std::clamp(frame.cursorColumn, 1, TextScreen::columns / perCell) - 1) *
                                        perCell};
}

TerminalGrid composeTooSmall(int width, int height) {
    const TerminalCell blank{U' ', paletteColour(7), paletteColour(0)};
    TerminalGrid grid(width, height, blank);
    // Word-wrapped from the top left, as far as the terminal has room.
    int row = 0;
    int column = 0;
    std::string_view rest = tooSmallMessage;
    while (!rest.empty() && row < height && width > 0) {
        const std::size_t wordEnd = std::min(rest.find(' '), rest.size());
        const int wordLength = static_cast<int>(wordEnd);
        if (column > 0 && column + wordLength > width) {
            ++row;
            column = 0;
            continue;
        }
        for (std::size_t i = 0; i < wordEnd && column < width && row < height; ++i) {
            grid.at(row, column++).glyph = static_cast<unsigned char>(rest[i]);
        }
        rest.remove_prefix(std::min(wordEnd + 1, rest.size()));
        if (column < width) {
            ++column; // the blank between words
        }
    }
    return grid;
}

} // namespace orvex
