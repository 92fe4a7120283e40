#include "platform/window/PictureLayout.h"

#include <algorithm>

namespace orvex {

PictureLayout layoutPicture(int windowWidth, int windowHeight) {
    // The border takes a twentieth of the smaller side on each side of the picture.
    const int margin = std::min(windowWidth, windowHeight) / 20;
    const int roomX = std::max(1, windowWidth - 2 * margin);
    const int roomY = std::max(1, windowHeight - 2 * margin);
    PictureLayout layout;
    layout.width = std::max(1, std::min(roomX, roomY * 4 / 3));
    layout.height = std::max(1, std::min(roomY, layout.width * 3 / 4));
    layout.x = (windowWidth - layout.width) / 2;
    layout.y = (windowHeight - layout.height) / 2;
    return layout;
}

} // namespace orvex
