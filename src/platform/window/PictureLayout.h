#pragma once

namespace orvex {

// Where the picture goes in a window of a given size: the largest 4:3 area
// that leaves a band of border colour around it, as on a PC monitor, whatever
// the display mode's own pixel count.
struct PictureLayout {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

PictureLayout layoutPicture(int windowWidth, int windowHeight);

} // namespace orvex
