/*
 * Centres the screen in the terminal; when exactly one row is missing, the cursor's row decides
 * which end is cut off.
 */
#include "platform/terminal/ScreenPlacement.h"

#include "console/TextScreen.h"

#include <algorithm>

namespace orvex {

bool screenFits(int width, int height) {
    return width >= TextScreen::columns && height >= TextScreen::rows - 1;
}

bool screenIsOneRowShort(int width, int height) {
    return width >= TextScreen::columns && height == TextScreen::rows - 1;
}

ScreenPlacement placeScreen(int width, int height, int cursorRow) {
    if (screenIsOneRowShort(width, height)) {
        // At -1 the first row falls outside, so the last one, with the cursor, shows.
        return ScreenPlacement{cursorRow >= TextScreen::rows ? -1 : 0, (width - TextScreen::columns) / 2};
    }
    return placeScreen(width, height);
}

ScreenPlacement placeScreen(int width, int height) {
    // Without the lower limit, a terminal 70 wide would give -5.
    return ScreenPlacement{std::max(0, (height - TextScreen::rows) / 2),
                           std::max(0, (width - TextScreen::columns) / 2)};
}

} // namespace orvex
