#pragma once

namespace orvex {

// Where the picture of a display mode goes in a window of a given size: the
// largest 4:3 area that leaves a band of border colour around it, as on a
// PC monitor, whatever the mode's own pixel count.
struct PictureLayout {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Whole-pixel enlargement of the mode's pixels before the final smooth
    // scaling to the area: each pixel becomes a sharp block, and only the
    // block edges are blended. When the area is an exact multiple of the
    // mode's size, the picture is scaled by whole pixels alone.
    int wholeScaleX = 1;
    int wholeScaleY = 1;
    bool exact() const;

    int sourceWidth = 0;
    int sourceHeight = 0;
};

PictureLayout layoutPicture(int windowWidth, int windowHeight, int sourceWidth, int sourceHeight);

} // namespace orvex
