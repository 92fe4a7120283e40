#pragma once

#include "platform/terminal/graphics/IndexedImage.h"
#include "platform/terminal/graphics/TerminalQueries.h"

#include <string>
#include <string_view>

namespace orvex {

// kitty's images inside tmux: the image goes once through tmux's passthrough
// as a virtual placement, and the cells it covers hold the placeholder
// character, its row and column in combining marks, and the image's number
// as their colour. tmux keeps and redraws those cells like any text.

// The image's number, also the 256-colour index of its cells.
inline constexpr int placeholderImage = 42;
// The image is drawn at this many pixels a cell; the terminal outside scales it to its own cells.
inline constexpr PixelSize placeholderCell{8, 16};

// `bytes` for the terminal outside tmux: every escape doubled inside tmux's own string.
std::string throughTmux(std::string_view bytes);

// The image sent through tmux as placement of `columns` by `rows` cells,
// and those cells from `row`, `column` (from 0). The cursor's place and
// colours are kept.
std::string placeholderCommand(const IndexedImage& image, int row, int column, int columns, int rows);

// What takes the image away; the cells drawn over the placeholders do the rest.
std::string placeholderRemoval();

// The combining mark that stands for `number` (0-79) in a placeholder cell.
char32_t placeholderMark(int number);

} // namespace orvex
