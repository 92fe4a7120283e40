/*
 * Adapts a composed grid to what the terminal can show and to whether the border is painted. The
 * look is settled once from the options and the terminal's name, then applied cell by cell, with
 * screen and margin cells treated differently.
 */
#include "platform/terminal/TerminalLook.h"

#include "console/TextScreen.h"
#include "platform/terminal/EightBackgrounds.h"
#include "platform/terminal/MonochromeColours.h"

#include <string_view>

namespace orvex {
namespace {

bool inScreen(const ScreenPlacement& at, int row, int column) {
    return row >= at.top && row < at.top + TextScreen::rows && column >= at.left &&
           column < at.left + TextScreen::columns;
}

} // namespace

TerminalLook terminalLookFor(bool paintBorder, ColourDepth depth, const char* term) {
    TerminalLook look;
    look.paintBorder = paintBorder;
    look.monochrome = depth == ColourDepth::Monochrome;
    // Only the exact name counts, and the null test comes first because a string_view can't be
    // made from a null pointer.
    look.eightBackgrounds = term != nullptr && std::string_view(term) == "linux";
    return look;
}

TerminalCell fittedToLook(const TerminalCell& cell, bool inScreen, const TerminalLook& look,
                          const LineColours& lines) {
    // Comes before the colour cases, so an unpainted margin keeps the terminal's own colours in
    // every look.
    if (!look.paintBorder && !inScreen) {
        return TerminalCell{U' ', {}, {}, true};
    }
    // Monochrome wins where both flags are set. The line colours apply to screen cells only, never
    // to the margin.
    if (look.monochrome) {
        return monochromeCell(inScreen ? lines.applied(cell) : cell);
    }
    if (look.eightBackgrounds) {
        return withDarkBackground(inScreen ? lines.applied(cell) : cell);
    }
    return cell;
}

// The placement must be the one the grid was composed with, or margin and screen cells are mixed
// up. A top of -1 works too: in 24 rows, rows 0 to 23 all count as screen.
void fitToLook(TerminalGrid& grid, const ScreenPlacement& at, const TerminalLook& look,
               const LineColours& lines) {
    // In full colour the screen's cells stay as they are; only the margin's may change.
    const bool screenKept = !look.monochrome && !look.eightBackgrounds;
    for (int row = 0; row < grid.height(); ++row) {
        for (int column = 0; column < grid.width(); ++column) {
            const bool screenCell = inScreen(at, row, column);
            if (screenCell && screenKept) {
                continue;
            }
            TerminalCell& cell = grid.at(row, column);
            cell = fittedToLook(cell, screenCell, look, lines);
        }
    }
}

} // namespace orvex
