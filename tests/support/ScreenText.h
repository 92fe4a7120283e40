#pragma once

#include "console/Frame.h"

#include <string>

namespace orvex::testing {

// Row `row` of the text cells as code page 437 bytes (80 characters).
std::string rowText(const Frame& frame, int row);
// Columns first..last of a row.
std::string rowText(const Frame& frame, int row, int first, int last);
// The whole text screen, one row per line, for failure messages.
std::string screenDump(const Frame& frame);

struct CellColours {
    int foreground;
    int background;
    friend bool operator==(const CellColours&, const CellColours&) = default;
};
CellColours coloursAt(const Frame& frame, int row, int column);
// True when every cell of columns first..last has these colours.
bool rowHasColours(const Frame& frame, int row, int first, int last, CellColours colours);

} // namespace orvex::testing
