/*
 * Reads text and colours back out of a frame's cells so that tests can compare them. Rows and
 * columns count from 1, and column ranges include both ends.
 */
#include "support/ScreenText.h"

namespace orvex::testing {

std::string rowText(const Frame& frame, int row) {
    return rowText(frame, row, 1, TextScreen::columns);
}

std::string rowText(const Frame& frame, int row, int first, int last) {
    std::string text;
    for (int column = first; column <= last; ++column) {
        text += static_cast<char>(frame.text.at(row, column).character);
    }
    return text;
}

std::string screenDump(const Frame& frame) {
    std::string dump = "\n";
    for (int row = 1; row <= TextScreen::rows; ++row) {
        const std::string number = std::to_string(row);
        // Right-aligns one- and two-digit row numbers; with three digits the unsigned 2 - size()
        // would wrap round to a huge count.
        dump += std::string(2 - number.size(), ' ') + number + "|" + rowText(frame, row) + "|\n";
    }
    return dump;
}

CellColours coloursAt(const Frame& frame, int row, int column) {
    const Cell& cell = frame.text.at(row, column);
    return CellColours{cell.foreground, cell.background};
}

bool rowHasColours(const Frame& frame, int row, int first, int last, CellColours colours) {
    // An empty range, with last below first, counts as a match.
    for (int column = first; column <= last; ++column) {
        if (coloursAt(frame, row, column) != colours) {
            return false;
        }
    }
    return true;
}

} // namespace orvex::testing
