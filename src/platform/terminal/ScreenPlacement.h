#pragma once

namespace orvex {

// Where the 80x25 screen stands in the terminal: centred, the rest is margin.
// `top` is -1 when the screen's first row is left out.
struct ScreenPlacement {
    int top = 0;
    int left = 0;
};

// Whether the terminal shows the screen: 80x25 or more, or one row short of it.
bool screenFits(int width, int height);

// 80 columns or more but 24 rows, as xterm and most terminals start.
bool screenIsOneRowShort(int width, int height);

// In a terminal that screenFits. One row short, row 25 (empty on the text
// screens) is left out, or row 1 while the cursor stands on row 25.
ScreenPlacement placeScreen(int width, int height, int cursorRow);

// As above, for a terminal of 25 rows or more.
ScreenPlacement placeScreen(int width, int height);

} // namespace orvex
