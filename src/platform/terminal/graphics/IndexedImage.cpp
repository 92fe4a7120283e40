/*
 * Scales a frame's pixels to a requested size by picking the nearest source pixel at or before
 * each position, and copies the colours beside them. The indices stay colour numbers throughout.
 */
#include "platform/terminal/graphics/IndexedImage.h"

#include "console/GraphicsColours.h"

namespace orvex {

IndexedImage scaledFrameImage(const Frame& frame, int width, int height) {
    IndexedImage image;
    image.width = width;
    image.height = height;
    image.indices.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int i = 0; i < 256; ++i) {
        image.palette[static_cast<std::size_t>(i)] = graphicsColour(frame, static_cast<std::uint8_t>(i));
    }
    const PixelScreen& screen = frame.pixels;
    std::vector<int> sourceColumns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        // Computed once, as every row uses the same columns. Multiplying first keeps the fraction:
        // 320 columns stretched to 640 map x 5 to column 2.
        sourceColumns[static_cast<std::size_t>(x)] = x * screen.width() / width;
    }
    std::size_t out = 0;
    for (int y = 0; y < height; ++y) {
        const int sourceRow = y * screen.height() / height;
        for (int x = 0; x < width; ++x) {
            image.indices[out++] = screen.pixel(sourceColumns[static_cast<std::size_t>(x)], sourceRow);
        }
    }
    return image;
}

} // namespace orvex
