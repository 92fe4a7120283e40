#pragma once

#include "platform/terminal/graphics/CellMosaic.h"

#include <cstdint>

namespace orvex {

// The parts of a cell a mosaic splits it into: 2 columns by `rows` rows.
int mosaicRows(CellMosaic mosaic);

// The character that draws `pattern` in the foreground colour: bit
// row * 2 + column stands for that part, from the top left. Patterns with a
// block character of their own (halves, quadrants, quarters) take it; the
// empty pattern is a blank.
char32_t sextantSymbol(std::uint8_t pattern);
char32_t octantSymbol(std::uint8_t pattern);

} // namespace orvex
