#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace orvex {

// The shapes of the 256 code page 437 characters for text cells 8 pixels
// wide and height() high, as the graphics modes paint them.
class CellFont {
  public:
    // `rows`: height() rows for each character in turn, the leftmost pixel of
    // a row in its highest bit. `found`: for each character, whether a font had
    // it (rather than a stand-in shape).
    // `complete`: no font left unread could add a shape it lacks.
    CellFont(int height, std::vector<std::uint8_t> rows, std::vector<bool> found, bool complete = true)
        : height_(height), rows_(std::move(rows)), found_(std::move(found)), complete_(complete) {}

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
    bool complete() const { return complete_; }

  private:
    int height_;
    std::vector<std::uint8_t> rows_;
    std::vector<bool> found_;
    bool complete_;
};

} // namespace orvex
