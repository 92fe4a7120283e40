#pragma once

#include "console/FontSource.h"

#include <cstdint>
#include <vector>

namespace orvex::testing {

// Fonts for tests: every character has a shape of its own that no font file
// decides, so a test knows each pixel a printed character paints. The blanks
// (0, 32 and 255) are empty. Counts the heights it was asked for.
class PatternFonts final : public FontSource {
  public:
    CellFont cellFont(int height) override;

    // Row y of a character's shape, leftmost pixel in the highest bit.
    static std::uint8_t row(std::uint8_t character, int y);

    // The heights asked for so far, in order.
    const std::vector<int>& requests() const { return requests_; }

  private:
    std::vector<int> requests_;
};

} // namespace orvex::testing
