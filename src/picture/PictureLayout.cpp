/*
 * Fits the picture into a window in two steps. layoutPicture finds the centred 4:3 area inside the
 * border, and wholePixelLayout may then shrink that area to whole multiples of the picture's
 * pixels, centred within it. Both work on plain integers and keep no state.
 */
#include "picture/PictureLayout.h"

#include <algorithm>
#include <cmath>

namespace orvex {

PictureLayout layoutPicture(int windowWidth, int windowHeight) {
    // The border takes a twentieth of the smaller side on each side of the picture.
    const int margin = std::min(windowWidth, windowHeight) / 20;
    // At least one pixel remains, even for a window of size 0.
    const int roomX = std::max(1, windowWidth - 2 * margin);
    const int roomY = std::max(1, windowHeight - 2 * margin);
    PictureLayout layout;
    // The tighter side decides: a 1000x800 window has a margin of 40 and room for 920x720, which
    // gives 920x690 at 40, 55.
    layout.width = std::max(1, std::min(roomX, roomY * 4 / 3));
    layout.height = std::max(1, std::min(roomY, layout.width * 3 / 4));
    layout.x = (windowWidth - layout.width) / 2;
    layout.y = (windowHeight - layout.height) / 2;
    return layout;
}

PictureLayout wholePixelLayout(const PictureLayout& area, int pictureWidth, int pictureHeight) {
    constexpr double allowedAspectError = 0.05;
    // A zero size would keep the loops below from ever ending.
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        return area;
    }
    int bestWidth = 0;
    int bestHeight = 0;
    for (int across = 1; across * pictureWidth <= area.width; ++across) {
        for (int down = 1; down * pictureHeight <= area.height; ++down) {
            const int width = across * pictureWidth;
            const int height = down * pictureHeight;
            // Zero at exactly 4:3. A 320x200 picture taken 4 across and 5 down is 1280x1000, a
            // ratio of 0.96 and so an error of 0.04, which is accepted.
            const double aspectError = std::abs(width * 3.0 / (height * 4.0) - 1.0);
            if (aspectError <= allowedAspectError && width * height > bestWidth * bestHeight) {
                bestWidth = width;
                bestHeight = height;
            }
        }
    }
    if (bestWidth == 0) {
        return area;
    }
    return PictureLayout{area.x + (area.width - bestWidth) / 2, area.y + (area.height - bestHeight) / 2,
                         bestWidth, bestHeight};
}

} // namespace orvex
