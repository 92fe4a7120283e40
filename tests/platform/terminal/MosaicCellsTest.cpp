// Sextant and octant cells: their characters, the two colours and the
// pattern of least error, and how close the title comes back from them.
#include "platform/terminal/MosaicCells.h"
#include "console/GraphicsColours.h"
#include "platform/files/PosixFiles.h"
#include "platform/fonts/SystemFonts.h"
#include "platform/terminal/GraphicsCells.h"
#include "platform/terminal/MosaicDecoder.h"
#include "platform/terminal/MosaicSymbols.h"
#include "screens/Program.h"
#include "screens/TitleSequence.h"
#include "support/ScriptedDevice.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using testing::decodeMosaic;
using testing::framePixels;
using testing::MosaicShape;
using testing::peakSignalToNoise;
using testing::shapeOf;

TEST(MosaicSymbols, EveryPatternHasTheCharacterThatDrawsIt) {
    for (unsigned pattern = 0; pattern < 64; ++pattern) {
        const auto shape = shapeOf(sextantSymbol(static_cast<std::uint8_t>(pattern)));
        ASSERT_TRUE(shape) << pattern;
        // The column halves and the full block are drawn by older blocks of 2x4 parts.
        const bool older = pattern == 0 || pattern == 0b010101 || pattern == 0b101010 || pattern == 63;
        EXPECT_EQ(shape->rows, older ? 4 : 3) << pattern;
        if (!older) {
            EXPECT_EQ(shape->pattern, pattern);
        }
    }
    for (unsigned pattern = 0; pattern < 256; ++pattern) {
        const auto shape = shapeOf(octantSymbol(static_cast<std::uint8_t>(pattern)));
        ASSERT_TRUE(shape) << pattern;
        EXPECT_EQ(shape->rows, 4);
        EXPECT_EQ(shape->pattern, pattern);
    }
    EXPECT_EQ(sextantSymbol(0b000001), U'\U0001FB00');
    EXPECT_EQ(sextantSymbol(0b010101), U'\u258C');
    EXPECT_EQ(octantSymbol(0b00000100), U'\U0001CD00');
    EXPECT_EQ(octantSymbol(0b00001111), U'\u2580');
}

Frame cyanScreen() {
    Frame frame;
    frame.mode = DisplayMode::Graphics640x350;
    frame.pixels.reset(640, 350, 8, 14);
    frame.pixels.fillRectangle(0, 0, 639, 349, 3);
    return frame;
}

TEST(MosaicCells, TheCellTakesThePatternAndColoursOfLeastError) {
    Frame frame = cyanScreen();
    // Red in the top left 4x5 pixels of the first cell (8x14): rows 0-4 are the
    // sextants' first row; the octants' rows are 3, 4, 4 and 3 pixels high.
    frame.pixels.fillRectangle(0, 0, 3, 4, 4);
    const Rgb cyan = graphicsColour(frame, 3);
    const Rgb red = graphicsColour(frame, 4);
    EXPECT_EQ(mosaicCell(frame, 0, 0, 8, 14, CellMosaic::Sextants),
              (TerminalCell{sextantSymbol(0b000001), red, cyan}));
    const TerminalCell octant = mosaicCell(frame, 0, 0, 8, 14, CellMosaic::Octants);
    EXPECT_TRUE(octant.glyph == octantSymbol(0b00000001) || octant.glyph == octantSymbol(0b00000101))
        << std::hex << static_cast<unsigned>(octant.glyph);
    // A stray pixel moves a colour, not the pattern: 91 cyan pixels and one yellow.
    frame.pixels.setPixel(7, 13, 14);
    const TerminalCell stray = mosaicCell(frame, 0, 0, 8, 14, CellMosaic::Sextants);
    EXPECT_EQ(stray.glyph, sextantSymbol(0b000001));
    EXPECT_EQ(stray.foreground, red);
    EXPECT_EQ(stray.background, (Rgb{0x03, 0xAB, 0xA9}));
    // One colour throughout is a blank of it.
    EXPECT_EQ(mosaicCell(frame, 8, 0, 8, 14, CellMosaic::Octants), (TerminalCell{U' ', cyan, cyan}));
    // Three colours: the third goes with the nearer part, and its colour is their mean.
    frame.pixels.fillRectangle(8, 0, 11, 13, 11); // light cyan on the left
    frame.pixels.fillRectangle(12, 0, 15, 13, 4); // red on the right
    frame.pixels.setPixel(8, 0, 15);              // one white pixel among the light cyan
    const TerminalCell split = mosaicCell(frame, 8, 0, 8, 14, CellMosaic::Octants);
    const unsigned pattern = shapeOf(split.glyph).value_or(MosaicShape{}).pattern;
    ASSERT_TRUE(pattern == 0x55 || pattern == 0xAA) << pattern;
    const Rgb leftColour = pattern == 0x55 ? split.foreground : split.background;
    const Rgb rightColour = pattern == 0x55 ? split.background : split.foreground;
    EXPECT_EQ(rightColour, red);
    // 55 light cyan pixels (55, 255, 255) and one white: (55 * 0x55 + 0xFF) / 56 of red.
    EXPECT_EQ(leftColour, (Rgb{0x58, 0xFF, 0xFF}));
}

TEST(MosaicCells, PrintedCharactersStayCharacters) {
    Frame frame = cyanScreen();
    frame.text.at(1, 1).character = 'A';
    frame.text.at(1, 1).foreground = 14;
    const std::uint8_t shape[14] = {0x18, 0x3C, 0x66, 0x66, 0x7E, 0x66, 0x66};
    frame.pixels.paintCharacter(1, 1, shape, 14);
    EXPECT_EQ(graphicsCell(frame, 1, 1, 0, CellMosaic::Octants).glyph, U'A');
    EXPECT_NE(shapeOf(graphicsCell(frame, 2, 1, 0, CellMosaic::Octants).glyph), std::nullopt);
}

struct TitleFrame {
    TitleFrame() : program(device, fonts, files) {
        try {
            titleSequence(program);
        } catch (const testing::ScriptExhausted&) {
        }
    }
    testing::ScriptedDevice device;
    SystemFonts fonts;
    PosixFiles files;
    Program program;
};

// The title in mosaic cells throughout, its words too (which a terminal
// otherwise shows as characters), as the decoder gets it back.
double titlePeakSignalToNoise(CellMosaic mosaic) {
    const TitleFrame title;
    Frame frame = title.device.lastFrame();
    for (int y = 0; y < frame.pixels.height(); ++y) {
        for (int x = 0; x < frame.pixels.width(); ++x) {
            frame.pixels.setPixel(x, y, frame.pixels.pixel(x, y)); // a picture cell from now on
        }
    }
    TerminalGrid grid(80, 25, TerminalCell{});
    placeGraphicsCells(frame, ScreenPlacement{0, 0}, grid, mosaic);
    return peakSignalToNoise(decodeMosaic(grid, frame), framePixels(frame));
}

TEST(MosaicCells, TheTitleComesBackCloserFromFinerCells) {
    const double halfBlocks = titlePeakSignalToNoise(CellMosaic::HalfBlocks);
    const double sextants = titlePeakSignalToNoise(CellMosaic::Sextants);
    const double octants = titlePeakSignalToNoise(CellMosaic::Octants);
    RecordProperty("halfBlocksDecibels", std::to_string(halfBlocks));
    RecordProperty("sextantsDecibels", std::to_string(sextants));
    RecordProperty("octantsDecibels", std::to_string(octants));
    EXPECT_GE(sextants, 17.2) << "half blocks: " << halfBlocks;
    EXPECT_GE(octants, 17.3);
    EXPECT_GT(octants, sextants);
    EXPECT_GT(sextants, halfBlocks);
}

} // namespace
} // namespace orvex
