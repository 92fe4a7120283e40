#include "platform/window/PictureLayout.h"

#include <algorithm>

namespace orvex {

namespace {

int divideRoundingUp(int value, int divisor) {
    return (value + divisor - 1) / divisor;
}

} // namespace

bool PictureLayout::exact() const {
    return width == wholeScaleX * sourceWidth && height == wholeScaleY * sourceHeight;
}

PictureLayout layoutPicture(int windowWidth, int windowHeight, int sourceWidth, int sourceHeight) {
    PictureLayout layout;
    layout.sourceWidth = sourceWidth;
    layout.sourceHeight = sourceHeight;
    // The border takes a twentieth of the smaller side on each side of the picture.
    const int margin = std::min(windowWidth, windowHeight) / 20;
    const int roomX = std::max(1, windowWidth - 2 * margin);
    const int roomY = std::max(1, windowHeight - 2 * margin);
    layout.width = std::min(roomX, roomY * 4 / 3);
    layout.height = std::min(roomY, layout.width * 3 / 4);
    layout.width = std::max(1, layout.width);
    layout.height = std::max(1, layout.height);
    layout.x = (windowWidth - layout.width) / 2;
    layout.y = (windowHeight - layout.height) / 2;
    if (sourceWidth > 0 && sourceHeight > 0) {
        layout.wholeScaleX = std::max(1, divideRoundingUp(layout.width, sourceWidth));
        layout.wholeScaleY = std::max(1, divideRoundingUp(layout.height, sourceHeight));
    }
    return layout;
}

} // namespace orvex
