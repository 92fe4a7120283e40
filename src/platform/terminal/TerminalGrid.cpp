/*
 * Builds the grid of cells the terminal is to show, either from a frame or as a notice that the
 * terminal is too small. Both frame versions share one routine, which paints a border-coloured
 * grid, has a callback put the screen's cells on it and cuts the result to the terminal's height.
 * The cursor is worked out from the same placement, so it lands on the matching cell.
 */
#include "platform/terminal/TerminalGrid.h"

#include "platform/terminal/GraphicsCells.h"
#include "platform/terminal/ScreenCells.h"
#include "text/CodePage437.h"

#include <algorithm>
#include <string_view>

namespace orvex {
namespace {

// Asks for 24 rows, not the screen's 25, because compose can leave one row out.
constexpr std::string_view tooSmallMessage = "Please make this terminal at least 80 columns by 24 rows.";

// The text screen counts from 1 and the grid from 0: with the screen's top at 2 and left at 5,
// text cell (1, 1) goes to grid cell (2, 5).
void placeTextCells(const TextScreen& text, ScreenPlacement at, TerminalGrid& grid) {
    for (int row = 1; row <= TextScreen::rows; ++row) {
        for (int column = 1; column <= TextScreen::columns; ++column) {
            grid.at(at.top + row - 1, at.left + column - 1) = textCell(text.at(row, column));
        }
    }
}

TerminalGrid borderGrid(const Frame& frame, int width, int height) {
    const Rgb border = paletteColour(frame.border);
    return TerminalGrid(width, height, TerminalCell{U' ', border, border});
}

// The whole screen is placed on a grid of at least 25 rows; a terminal one row
// short takes the rows it has from it.
template <typename PlaceScreen>
TerminalGrid compose(const Frame& frame, int width, int height, PlaceScreen placeScreenCells) {
    const ScreenPlacement at = placeScreen(width, height, frame.cursorRow);
    // A negative top is the number of screen rows cut off above. With 24 rows and a top of -1,
    // rows 1 to 24 of the 25 are kept; with a top of 0, rows 0 to 23.
    const int leftOut = std::max(0, -at.top);
    TerminalGrid whole = borderGrid(frame, width, std::max(height, TextScreen::rows));
    // The whole grid has room for every screen row, so the top is raised to 0 here; a negative one
    // would index before the cells.
    const ScreenPlacement inWhole{std::max(0, at.top), at.left};
    placeScreenCells(inWhole, whole);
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

TerminalCell textCell(const Cell& cell) {
    const char32_t glyph = cell.character == 0 ? U' ' : unicodeOfCodePage437(cell.character);
    return TerminalCell{glyph, paletteColour(cell.foreground), paletteColour(cell.background)};
}

TerminalGrid composeFrame(const Frame& frame, int width, int height) {
    return compose(frame, width, height, [&frame](ScreenPlacement at, TerminalGrid& grid) {
        if (frame.mode == DisplayMode::Text) {
            placeTextCells(frame.text, at, grid);
        } else {
            placeGraphicsCells(frame, at, grid);
        }
    });
}

// The frame gives only the border colour and the cursor row for the placement here; its mode isn't
// looked at.
TerminalGrid composeFrame(const Frame& frame, int width, int height, const ScreenCells& screen) {
    return compose(frame, width, height, [&screen](ScreenPlacement at, TerminalGrid& grid) {
        for (int row = 0; row < TextScreen::rows; ++row) {
            for (int column = 0; column < TextScreen::columns; ++column) {
                grid.at(at.top + row, at.left + column) = screen.at(row, column);
            }
        }
    });
}

TerminalCursor cursorOf(const Frame& frame, int width, int height) {
    const ScreenPlacement at = placeScreen(width, height, frame.cursorRow);
    const int perCell = frame.mode == DisplayMode::Text ? 1 : terminalColumnsPerCell(frame);
    // A cell may span several terminal columns: at two per cell the column is clamped to 1 to 40,
    // and column 40 gives offset 78. The top stays negative where rows are cut off, so row 25 with
    // a top of -1 becomes 23.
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
        // A word that doesn't fit moves down and is tried again. At column 0 it is written
        // regardless and cut at the edge, since wrapping it again would never end.
        if (column > 0 && column + wordLength > width) {
            ++row;
            column = 0;
            continue;
        }
        for (std::size_t i = 0; i < wordEnd && column < width && row < height; ++i) {
            grid.at(row, column++).glyph = static_cast<unsigned char>(rest[i]);
        }
        // The last word has no blank after it, so the count is held to what is left.
        rest.remove_prefix(std::min(wordEnd + 1, rest.size()));
        if (column < width) {
            ++column; // the blank between words
        }
    }
    return grid;
}

} // namespace orvex
