#pragma once

#include <string>

namespace orvex {

// Where the terminal's cursor stands, rows and columns from 0; -1 where it is
// not known (after a glyph that the terminal may draw wider than one cell, the
// column; after a resize, both).
struct CursorPlace {
    int row = -1;
    int column = -1;
    friend bool operator==(const CursorPlace&, const CursorPlace&) = default;
};

// Appends the shortest sequence that takes the cursor from `from` to `row`,
// `column`, of absolute and relative moves, carriage return, backspace and
// line feed. Autowrap is off and line feed only ever moves down, to a row
// that exists, so neither scrolls.
void appendCursorMove(std::string& out, CursorPlace from, int row, int column);

// The length of what appendCursorMove appends.
std::size_t cursorMoveLength(CursorPlace from, int row, int column);

} // namespace orvex
