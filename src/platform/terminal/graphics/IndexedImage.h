#pragma once

#include "console/Frame.h"
#include "console/Palette16.h"

#include <array>
#include <cstdint>
#include <vector>

namespace orvex {

// A picture of colour numbers and the colour each number shows: what a
// graphics frame is, so that no encoder has to quantize.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices; // row by row from the top left
    std::array<Rgb, 256> palette{};

    std::uint8_t at(int x, int y) const {
        return indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)];
    }
    friend bool operator==(const IndexedImage&, const IndexedImage&) = default;
};

// The frame's graphics pixels stretched to `width` by `height`, each pixel of
// the frame a whole number of pixels of the image, as the window scales
// them: image pixel (x, y) shows frame pixel (x * frameWidth / width,
// y * frameHeight / height), rounded down.
IndexedImage scaledFrameImage(const Frame& frame, int width, int height);

} // namespace orvex
