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

// Within such an area, the largest one in which each pixel of a picture of the
// given size is a block of whole screen pixels, the same for every pixel,
// while the whole stays within 5% of 4:3; the area itself where none fits.
PictureLayout wholePixelLayout(const PictureLayout& area, int pictureWidth, int pictureHeight);

} // namespace orvex
