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
    look.eightBackgrounds = term != nullptr && std::string_view(term) == "linux";
    return look;
}

void fitToLook(TerminalGrid& grid, const ScreenPlacement& at, const TerminalLook& look) {
    for (int row = 0; row < grid.height(); ++row) {
        for (int column = 0; column < grid.width(); ++column) {
            TerminalCell& cell = grid.at(row, column);
            if (!look.paintBorder && !inScreen(at, row, column)) {
                cell = TerminalCell{U' ', {}, {}, true};
            } else if (look.monochrome) {
                cell = monochromeCell(cell);
            } else if (look.eightBackgrounds) {
                cell = withDarkBackground(cell);
            }
        }
    }
}

} // namespace orvex
