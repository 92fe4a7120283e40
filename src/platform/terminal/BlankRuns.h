#pragma once

#include "platform/terminal/TerminalGrid.h"

#include <string>
#include <vector>

namespace orvex {

// A blank is a space. Away from the cursor only its background shows, and
// terminals that erase give cells the pen's background (background colour
// erase) but each its own foreground, so a run of blanks of one background can
// be erased at once.
inline bool isBlank(const TerminalCell& cell) {
    return cell.glyph == U' ';
}

// Whether two blanks look the same away from the cursor.
inline bool sameBlankLook(const TerminalCell& a, const TerminalCell& b) {
    return isBlank(a) && isBlank(b) && a.terminalColours == b.terminalColours &&
           (a.terminalColours || a.background == b.background);
}

// A look of blank and how many of the grid's cells have it.
struct CommonBlank {
    TerminalCell cell;
    int count = 0;
};
// The grid's looks of blank, the most common first.
std::vector<CommonBlank> blanksByCount(const TerminalGrid& grid);

// Erases `count` cells from the cursor on (ECH), or to the end of the row (EL)
// where `toTheEnd`; the cursor stays.
void appendErase(std::string& out, int count, bool toTheEnd);
std::size_t eraseLength(int count, bool toTheEnd);

// Erases the whole screen (ED 2); the cursor stays.
inline constexpr const char* eraseScreenSequence = "\x1b[2J";

} // namespace orvex
