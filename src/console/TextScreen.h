#pragma once

#include <array>
#include <cstdint>

namespace orvex {

// One character cell of the 80x25 text screen: a code page 437 byte and its
// colours (foreground 0-15, background 0-7 as shown).
struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// The cells of the text screen. Rows and columns count from 1, as on the PC.
class TextScreen {
  public:
    static constexpr int rows = 25;
    static constexpr int columns = 80;

    const Cell& at(int row, int column) const { return cells_[index(row, column)]; }
    Cell& at(int row, int column) { return cells_[index(row, column)]; }

    void fillRows(int top, int bottom, Cell blank);
    // Moves rows top+1..bottom up by one and brings in a blank bottom row.
    void scrollUp(int top, int bottom, Cell blank);
    void clear() { fillRows(1, rows, Cell{' ', 7, 0}); }

    friend bool operator==(const TextScreen&, const TextScreen&) = default;

  private:
    static int index(int row, int column) { return (row - 1) * columns + (column - 1); }
    std::array<Cell, rows * columns> cells_{};
};

} // namespace orvex
