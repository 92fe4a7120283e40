/*
 * Draws hand-made frames with drawFramePicture and compares single pixels with colours and
 * positions worked out by hand. Each frame goes in with the font and the result lands in a picture
 * that holds pixels, size and border colour. The cursor is not looked for in those pixels:
 * cursorBlock is asked for it separately and gives a rectangle, or nothing when it is hidden. Text
 * cells count from 1, pixels from 0, so the expected positions subtract one before multiplying by
 * the cell size.
 */
#include "picture/FramePicture.h"

#include "support/PatternFonts.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

constexpr std::uint32_t argb(std::uint32_t rgb) {
    return 0xFF000000u | rgb;
}

// Pixels lie row after row, so (7, 40) in a 640 wide picture is element 25607. Nothing checks the
// range, so the size is asserted before the reads that depend on it.
std::uint32_t at(const FramePicture& picture, int x, int y) {
    return picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
}

struct FramePictureTest : ::testing::Test {
    CellFont font = testing::PatternFonts().cellFont(16);
    FramePicture picture;
};

// Every cell is a blank in colour 14 on colour 1, so any pixel a test has not drawn over must be
// 0x0000AA.
Frame textFrame() {
    Frame frame;
    frame.text.clear();
    frame.text.fillRows(1, 25, Cell{' ', 14, 1});
    return frame;
}

TEST_F(FramePictureTest, TextCellsShowTheirGlyphInTheirColours) {
    Frame frame = textFrame();
    frame.text.at(3, 2) = Cell{'A', 15, 4};
    drawFramePicture(frame, font, picture);
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 400);
    int lit = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool set = (font.row('A', y) & (0x80 >> x)) != 0;
            // Cell (3, 2) starts at pixel x (2 - 1) * 8 = 8 and y (3 - 1) * 16 = 32. The top bit
            // of a font row is its leftmost pixel.
            EXPECT_EQ(at(picture, 8 + x, 32 + y), set ? argb(0xFFFFFF) : argb(0xAA0000)) << x << "," << y;
            lit += set ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 10) << "the font has a shape for A";
    // Pixels 7 and 16 sit just left and right of the cell, so a glyph that spills over its 8
    // columns is noticed.
    EXPECT_EQ(at(picture, 7, 40), argb(0x0000AA));
    EXPECT_EQ(at(picture, 16, 40), argb(0x0000AA));
}

TEST_F(FramePictureTest, BorderOfTheTextModeAndBrownAsOnThePc) {
    Frame frame = textFrame();
    frame.border = 6;
    frame.text.at(1, 1) = Cell{' ', 7, 6};
    drawFramePicture(frame, font, picture);
    EXPECT_EQ(picture.border, argb(0xAA5500));
    EXPECT_EQ(at(picture, 0, 0), argb(0xAA5500));
}

TEST(CursorBlock, UnderlinesTheTypingPositionInTheCharactersColour) {
    Frame frame = textFrame();
    frame.cursorRow = 13;
    frame.cursorColumn = 3;
    frame.cursorVisible = true;
    // Cell column 3 begins at pixel 16, and the colour is the 14 that textFrame gave the cell.
    const auto block = cursorBlock(frame);
    ASSERT_TRUE(block.has_value());
    // Pixel rows 13 and 14 of the 16 of cell (13, 3).
    EXPECT_EQ(block->x, 16);
    EXPECT_EQ(block->y, 12 * 16 + 13);
    EXPECT_EQ(block->width, 8);
    EXPECT_EQ(block->height, 2);
    EXPECT_EQ(block->colour, argb(0xFFFF55));

    frame.cursorVisible = false;
    EXPECT_FALSE(cursorBlock(frame).has_value()) << "no cursor outside line input";
}

TEST(CursorBlock, InTheDiceModeItFitsTheFourteenPixelCells) {
    Frame frame;
    frame.mode = DisplayMode::Graphics640x350;
    frame.pixels.reset(640, 350, 8, 14);
    frame.cursorRow = 10;
    frame.cursorColumn = 30;
    frame.cursorVisible = true;
    const auto block = cursorBlock(frame);
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(block->x, 29 * 8);
    EXPECT_EQ(block->y, 9 * 14 + 11);
    EXPECT_EQ(block->height, 2);
    EXPECT_EQ(block->colour, argb(0xFFFFFF));
}

TEST_F(FramePictureTest, TitleGraphicsUseTheVgaPalette) {
    Frame frame;
    frame.mode = DisplayMode::Graphics320x200;
    frame.pixels.reset(320, 200, 8, 8);
    const std::pair<std::uint8_t, std::uint32_t> expected[] = {
        {1, 0x0000AA}, {6, 0xAA5500}, {31, 0xFFFFFF}, {40, 0xFF0000}, {200, 0x202041}, {248, 0x000000}};
    int x = 0;
    for (const auto& [index, rgb] : expected) {
        frame.pixels.setPixel(x++, 10, index);
    }
    drawFramePicture(frame, font, picture);
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 200);
    x = 0;
    for (const auto& [index, rgb] : expected) {
        EXPECT_EQ(at(picture, x++, 10), argb(rgb)) << "index " << int{index};
    }
    EXPECT_EQ(picture.border, argb(0x000000));
}

TEST_F(FramePictureTest, DiceGraphicsShowSixteenColoursAndTheChosenColourZero) {
    Frame frame;
    frame.mode = DisplayMode::Graphics640x350;
    frame.pixels.reset(640, 350, 8, 14);
    // Pixel (0, 0) stays at index 0, which is shown through colourZeroDisplay: 5 is 000101, red
    // and blue, so 0xAA00AA. The frame's border of 15 must not show, as the picture's border stays
    // black in this mode.
    frame.pixels.setPixel(1, 0, 6);
    frame.pixels.setPixel(2, 0, 8);
    frame.pixels.setPixel(3, 0, 15);
    frame.pixels.colourZeroDisplay = 5;
    frame.border = 15;
    drawFramePicture(frame, font, picture);
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 350);
    EXPECT_EQ(at(picture, 0, 0), argb(0xAA00AA));
    EXPECT_EQ(at(picture, 1, 0), argb(0xAA5500));
    EXPECT_EQ(at(picture, 2, 0), argb(0x555555));
    EXPECT_EQ(at(picture, 3, 0), argb(0xFFFFFF));
    EXPECT_EQ(at(picture, 639, 349), argb(0xAA00AA));
    EXPECT_EQ(picture.border, argb(0x000000));

    // Display colour 58 is rgbRGB 111010: light green.
    frame.pixels.colourZeroDisplay = 58;
    drawFramePicture(frame, font, picture);
    EXPECT_EQ(at(picture, 0, 0), argb(0x55FF55));
}

} // namespace
} // namespace orvex
