/*
 * Computes character shapes by formula and builds fonts of the requested height from them.
 */
#include "support/PatternFonts.h"

namespace orvex::testing {

std::uint8_t PatternFonts::row(std::uint8_t character, int y) {
    if (character == 0 || character == ' ' || character == 0xFF) {
        return 0;
    }
    // Wraps modulo 256: 'A' (65) gives 1902, so 110, in row 0. As 29 is odd, two drawn characters
    // differ in each row.
    return static_cast<std::uint8_t>(character * 29 + y * 53 + 17);
}

CellFont PatternFonts::cellFont(int height) {
    requests_.push_back(height);
    std::vector<std::uint8_t> rows;
    for (int character = 0; character < 256; ++character) {
        for (int y = 0; y < height; ++y) {
            rows.push_back(row(static_cast<std::uint8_t>(character), y));
        }
    }
    return CellFont(height, std::move(rows), std::vector<bool>(256, true));
}

} // namespace orvex::testing
