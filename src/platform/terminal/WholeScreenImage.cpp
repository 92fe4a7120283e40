/*
 * Works out the size and place of the whole-screen image and paints it in indexed colours.
 * wholeScreenArea fits the mode's picture into the terminal's room; wholeScreenImage draws the
 * frame and its cursor unscaled, then takes the nearest source pixel for each pixel of the size it
 * is given. Neither keeps state between calls.
 */
#include "platform/terminal/WholeScreenImage.h"

#include "picture/FramePicture.h"

#include <algorithm>
#include <unordered_map>

namespace orvex {
namespace {

// The size the picture is scaled from: the text mode's 640x400, the 640x350
// mode's own, the 320x200 mode's doubled (as the PC display shows it), so
// that the screens keep their size from one to the next.
PixelSize pictureSize(const Frame& frame) {
    if (frame.mode == DisplayMode::Graphics640x350) {
        return PixelSize{frame.pixels.width(), frame.pixels.height()};
    }
    return PixelSize{640, 400};
}

// Enlarges by whole factors only, the smaller of the two: 640x400 in a room of 1300x1250 allows 2
// and 3, so it becomes 1280x800.
PixelSize fitted(PixelSize picture, PixelSize room) {
    if (picture.width <= room.width && picture.height <= room.height) {
        const int whole = std::min(room.width / picture.width, room.height / picture.height);
        return PixelSize{picture.width * whole, picture.height * whole};
    }
    // Scaled down by the tighter of the two ratios.
    if (static_cast<long>(room.width) * picture.height <= static_cast<long>(room.height) * picture.width) {
        // The width is the tighter side: 640x400 in 400x300 compares 160000 with 192000 and gives
        // 400x250. Cross-multiplying in long compares the ratios without rounding.
        return PixelSize{room.width,
                         static_cast<int>(static_cast<long>(picture.height) * room.width / picture.width)};
    }
    return PixelSize{static_cast<int>(static_cast<long>(picture.width) * room.height / picture.height),
                     room.height};
}

void drawCursor(const Frame& frame, FramePicture& picture) {
    const std::optional<CursorBlock> cursor = cursorBlock(frame);
    if (!cursor) {
        return;
    }
    // Clipped at the right and bottom edges, since a column too far would land in the next row and
    // a row too far beyond the pixels.
    for (int y = cursor->y; y < std::min(cursor->y + cursor->height, picture.height); ++y) {
        for (int x = cursor->x; x < std::min(cursor->x + cursor->width, picture.width); ++x) {
            picture.pixels[static_cast<std::size_t>(y * picture.width + x)] = cursor->colour;
        }
    }
}

// The pixel holds red, green and blue from the high byte down; the casts cut off the rest, so
// 0x123456 gives 0x12, 0x34 and 0x56.
Rgb rgbOf(std::uint32_t pixel) {
    return Rgb{static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
               static_cast<std::uint8_t>(pixel)};
}

} // namespace

ImageArea wholeScreenArea(const Frame& frame, int width, int height, PixelSize cell,
                          GraphicsProtocol protocol) {
    const int rows = height - 1;
    if (width <= 0 || rows <= 0 || cell.width <= 0 || cell.height <= 0) {
        return ImageArea{};
    }
    PixelSize room{width * cell.width, rows * cell.height};
    if (protocol == GraphicsProtocol::Sixel) {
        // Sixel draws in bands of six pixel rows. With the room a multiple of six, the last band
        // cannot reach into the row left free: 176 becomes 174.
        room.height -= room.height % 6;
    }
    const PixelSize size = fitted(pictureSize(frame), room);
    // Scaling down into a very narrow room can round a side to zero.
    if (size.width <= 0 || size.height <= 0) {
        return ImageArea{};
    }
    // Part cells count as whole ones: 250 pixels in cells 16 high take 16 rows, and of 23 rows 3
    // stay free above and 4 below.
    const int columnsTaken = (size.width + cell.width - 1) / cell.width;
    const int rowsTaken = (size.height + cell.height - 1) / cell.height;
    return ImageArea{(rows - rowsTaken) / 2, (width - columnsTaken) / 2, size};
}

IndexedImage wholeScreenImage(const Frame& frame, const CellFont& textFont, PixelSize size) {
    FramePicture picture;
    drawFramePicture(frame, textFont, picture);
    drawCursor(frame, picture);
    IndexedImage image;
    image.width = size.width;
    image.height = size.height;
    image.indices.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
    // A frame shows at most 256 colours: the palette of the 320x200 mode, or 16 and the border.
    std::unordered_map<std::uint32_t, std::uint8_t> numbers;
    auto numberOf = [&](std::uint32_t pixel) {
        // The size is read before the insertion, so colours are numbered from 0 in the order they
        // first appear; the cap keeps the number within a byte.
        const auto [entry, added] =
            numbers.try_emplace(pixel, static_cast<std::uint8_t>(std::min<std::size_t>(numbers.size(), 255)));
        if (added) {
            image.palette[entry->second] = rgbOf(pixel);
        }
        return entry->second;
    };
    std::size_t out = 0;
    for (int y = 0; y < size.height; ++y) {
        // Rounding down keeps the source inside the picture: from 400 rows to 250, the last row,
        // 249, reads row 398.
        const int sourceRow = y * picture.height / size.height;
        for (int x = 0; x < size.width; ++x) {
            const int sourceColumn = x * picture.width / size.width;
            image.indices[out++] =
                numberOf(picture.pixels[static_cast<std::size_t>(sourceRow * picture.width + sourceColumn)]);
        }
    }
    return image;
}

} // namespace orvex
