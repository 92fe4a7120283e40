/*
 * Turns a grid of block characters back into pixels and measures how far they are from the frame
 * they stand for. shapeOf maps a character to its pattern of parts, and decodeMosaic uses that
 * pattern to pick the foreground or background for each pixel. peakSignalToNoise compares the
 * result with what framePixels gives, so both must have the same size and pixel order.
 */
#include "platform/terminal/MosaicDecoder.h"

#include "console/GraphicsColours.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orvex::testing {
namespace {

struct Named {
    char32_t glyph;
    MosaicShape shape;
};

// Octant bits: 1 2 / 4 8 / 16 32 / 64 128 from the top left.
constexpr std::array<Named, 27> blockCharacters = {{
    {U' ', {4, 0x00}},          {U'\u2588', {4, 0xFF}},     {U'\u2580', {4, 0x0F}},
    {U'\u2584', {4, 0xF0}},     {U'\u258C', {4, 0x55}},     {U'\u2590', {4, 0xAA}},
    {U'\u2598', {4, 0x05}},     {U'\u259D', {4, 0x0A}},     {U'\u2596', {4, 0x50}},
    {U'\u2597', {4, 0xA0}},     {U'\u259A', {4, 0xA5}},     {U'\u259E', {4, 0x5A}},
    {U'\u259B', {4, 0x5F}},     {U'\u259C', {4, 0xAF}},     {U'\u2599', {4, 0xF5}},
    {U'\u259F', {4, 0xFA}},     {U'\u2582', {4, 0xC0}},     {U'\u2586', {4, 0xFC}},
    {U'\U0001FB82', {4, 0x03}}, {U'\U0001FB85', {4, 0x3F}}, {U'\U0001CEA8', {4, 0x01}},
    {U'\U0001CEAB', {4, 0x02}}, {U'\U0001CEA3', {4, 0x40}}, {U'\U0001CEA0', {4, 0x80}},
    {U'\U0001FBE6', {4, 0x14}}, {U'\U0001FBE7', {4, 0x28}}, {U'\u00A0', {4, 0x00}},
}};

// Comparing patterns alone is enough, as the table's shapes all have four rows.
bool drawnElsewhere(unsigned octantPattern) {
    return std::any_of(blockCharacters.begin(), blockCharacters.end(),
                       [&](const Named& named) { return named.shape.pattern == octantPattern; });
}

} // namespace

std::optional<MosaicShape> shapeOf(char32_t glyph) {
    for (const Named& named : blockCharacters) {
        if (named.glyph == glyph) {
            return named.shape;
        }
    }
    if (glyph >= U'\U0001FB00' && glyph <= U'\U0001FB3B') {
        // BLOCK SEXTANT-1 onwards, leaving out the left and the right column.
        unsigned pattern = glyph - U'\U0001FB00' + 1;
        // Patterns 21 and 42 are the two columns, found in the table above, so the count steps
        // over them: U+1FB14 counts to 21 and becomes 22. The second step must see the result of
        // the first: 41 becomes 42, then 43.
        pattern += pattern >= 21 ? 1 : 0;
        pattern += pattern >= 42 ? 1 : 0;
        return MosaicShape{3, pattern};
    }
    // The run holds, in rising order, the patterns the table lacks: 256 less its 26 distinct ones
    // (the blank is there twice) makes 230, the length of this range. 0 to 3 are all in the table,
    // so U+1CD00 is pattern 4.
    if (glyph >= U'\U0001CD00' && glyph <= U'\U0001CDE5') {
        unsigned left = glyph - U'\U0001CD00';
        for (unsigned pattern = 0; pattern < 256; ++pattern) {
            if (!drawnElsewhere(pattern) && left-- == 0) {
                return MosaicShape{4, pattern};
            }
        }
    }
    return std::nullopt;
}

std::vector<Rgb> decodeMosaic(const TerminalGrid& grid, const Frame& frame) {
    const int width = frame.pixels.width();
    const int height = frame.pixels.height();
    // 80 columns across 320 pixels are 4 pixels each, half the frame's own cell.
    const int cellWidth =
        frame.mode == DisplayMode::Graphics320x200 ? frame.pixels.cellWidth() / 2 : frame.pixels.cellWidth();
    const int cellHeight = frame.pixels.cellHeight();
    std::vector<Rgb> picture(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const TerminalCell& cell = grid.at(y / cellHeight, x / cellWidth);
            const MosaicShape shape = shapeOf(cell.glyph).value_or(MosaicShape{});
            // Twice the offset plus one is the pixel's centre in half pixels, which keeps the sum
            // in integers. With 14 pixels and 3 rows, offset 4 gives 27 / 28 = 0 and offset 5
            // gives 33 / 28 = 1.
            const int row = (2 * (y % cellHeight) + 1) * shape.rows / (2 * cellHeight);
            const int column = (2 * (x % cellWidth) + 1) * 2 / (2 * cellWidth);
            const bool foreground = (shape.pattern >> (row * 2 + column) & 1) != 0;
            picture[static_cast<std::size_t>(y * width + x)] = foreground ? cell.foreground : cell.background;
        }
    }
    return picture;
}

std::vector<Rgb> framePixels(const Frame& frame) {
    std::vector<Rgb> picture;
    for (const std::uint8_t colour : frame.pixels.pixels()) {
        picture.push_back(graphicsColour(frame, colour));
    }
    return picture;
}

double peakSignalToNoise(const std::vector<Rgb>& picture, const std::vector<Rgb>& reference) {
    double squares = 0;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        const auto square = [](int a, int b) { return static_cast<double>((a - b) * (a - b)); };
        squares += square(picture[i].red, reference[i].red) + square(picture[i].green, reference[i].green) +
                   square(picture[i].blue, reference[i].blue);
    }
    // The mean is over three channels a pixel. One step off in every channel gives about 48.1 dB;
    // equal pictures have a mean of 0 and give infinity.
    const double meanSquare = squares / (3.0 * static_cast<double>(reference.size()));
    return 10.0 * std::log10(255.0 * 255.0 / meanSquare);
}

} // namespace orvex::testing
