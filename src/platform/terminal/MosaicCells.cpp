/*
 * Reduces a rectangle of frame pixels to one character cell with two colours. The pixels of each
 * part are first summed into a PixelSums, then the ways to split the parts into foreground and
 * background are compared. Sums can be added together, so the error of a split follows from its
 * parts' sums and no pixel is read again. The split with the least error picks the symbol, and its
 * two means are the colours.
 */
#include "platform/terminal/MosaicCells.h"

#include "console/GraphicsColours.h"
#include "platform/terminal/MosaicSymbols.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace orvex {
namespace {

constexpr int mostParts = 8;

// The pixels of some parts of a cell: how many, the sums of their red, green
// and blue, and of their squares.
struct PixelSums {
    long count = 0;
    std::array<long, 3> sums{};
    long squares = 0;

    void add(Rgb colour) {
        const std::array<long, 3> channels{colour.red, colour.green, colour.blue};
        ++count;
        for (std::size_t i = 0; i < 3; ++i) {
            sums[i] += channels[i];
            squares += channels[i] * channels[i];
        }
    }
    void add(const PixelSums& other) {
        count += other.count;
        for (std::size_t i = 0; i < 3; ++i) {
            sums[i] += other.sums[i];
        }
        squares += other.squares;
    }
    // The squared error of showing all of them in their mean colour.
    double errorOfMean() const {
        if (count == 0) {
            return 0;
        }
        // Per channel, the squared distances from the mean add up to the sum of squares less sum *
        // sum / count. Two pixels with red 0 and 10 give 100 - 100 / 2 = 50, 25 for each.
        double error = static_cast<double>(squares);
        for (const long sum : sums) {
            error -= static_cast<double>(sum) * static_cast<double>(sum) / static_cast<double>(count);
        }
        return error;
    }
    Rgb mean() const {
        // An empty group divides by 1 instead of 0 and comes out black.
        auto channel = [&](std::size_t i) {
            return static_cast<std::uint8_t>(
                std::lround(static_cast<double>(sums[i]) / static_cast<double>(std::max(count, 1L))));
        };
        return Rgb{channel(0), channel(1), channel(2)};
    }
};

} // namespace

TerminalCell mosaicCell(const Frame& frame, int left, int top, int width, int height, CellMosaic mosaic) {
    const int rows = mosaicRows(mosaic);
    const int parts = 2 * rows;
    std::array<PixelSums, mostParts> perPart{};
    // The frame has at most 256 colours; each is looked up once.
    std::array<std::optional<Rgb>, 256> shown{};
    for (int y = 0; y < height; ++y) {
        // Doubling keeps the pixel's centre, y + 0.5, in whole numbers. With 3 rows in a height of
        // 16, y = 5 gives 11 * 3 / 32 = 1, the middle row.
        const int partRow = ((2 * y + 1) * rows) / (2 * height);
        for (int x = 0; x < width; ++x) {
            const int partColumn = ((2 * x + 1) * 2) / (2 * width);
            const std::uint8_t number = frame.pixels.pixel(left + x, top + y);
            if (!shown[number]) {
                shown[number] = graphicsColour(frame, number);
            }
            perPart[static_cast<std::size_t>(partRow * 2 + partColumn)].add(*shown[number]);
        }
    }
    double best = std::numeric_limits<double>::max();
    PixelSums bestForeground;
    PixelSums bestBackground;
    int bestPattern = 0;
    // A pattern and its complement are the same picture: the patterns with the last part off do.
    for (int pattern = 0; pattern < 1 << (parts - 1); ++pattern) {
        PixelSums foreground;
        PixelSums background;
        for (int part = 0; part < parts; ++part) {
            ((pattern >> part & 1) != 0 ? foreground : background)
                .add(perPart[static_cast<std::size_t>(part)]);
        }
        const double error = foreground.errorOfMean() + background.errorOfMean();
        // The margin keeps rounding noise from replacing an equal split: the lowest pattern wins a
        // tie, so a cell of one colour stays at pattern 0.
        if (error < best - 1e-9) {
            best = error;
            bestPattern = pattern;
            bestForeground = foreground;
            bestBackground = background;
        }
    }
    const Rgb background = bestBackground.mean();
    const Rgb foreground = bestForeground.mean();
    // Pattern 0 has no foreground pixels, so its foreground mean stands for nothing.
    if (bestPattern == 0 || foreground == background) {
        return TerminalCell{U' ', background, background};
    }
    const auto pattern = static_cast<std::uint8_t>(bestPattern);
    return TerminalCell{mosaic == CellMosaic::Octants ? octantSymbol(pattern) : sextantSymbol(pattern),
                        foreground, background};
}

} // namespace orvex
