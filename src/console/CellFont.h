#pragma once

#include "platform/fonts/BitmapFont.h"

#include <cstdint>
#include <span>
#include <vector>

namespace orvex {

// The shapes of the 256 code page 437 characters for text cells 8 pixels
// wide: each character's Unicode glyph from the first of the fonts that has
// it, and a visible box where none has.
class CellFont {
  public:
    // Fonts narrower or wider than 8 pixels or of another height are not used.
    CellFont(int height, const std::vector<BitmapFont>& fonts);

    // The system's console fonts for 8, 14 or 16 pixel high cells; any that
    // cannot be read are left out, down to the boxes alone.
    static CellFont systemFont(int height);

    int height() const { return height_; }
    // Row y (0 at the top) of a character, leftmost pixel in the highest bit.
    std::uint8_t row(std::uint8_t character, int y) const {
        return rows_[static_cast<std::size_t>(character * height_ + y)];
    }
    std::span<const std::uint8_t> shape(std::uint8_t character) const {
        return std::span<const std::uint8_t>(rows_).subspan(static_cast<std::size_t>(character * height_),
                                                            static_cast<std::size_t>(height_));
    }
    // Whether a font had the character (rather than the box standing in for it).
    bool hasShape(std::uint8_t character) const { return found_[character]; }

  private:
    int height_;
    std::vector<std::uint8_t> rows_;
    std::vector<bool> found_;
};

} // namespace orvex
