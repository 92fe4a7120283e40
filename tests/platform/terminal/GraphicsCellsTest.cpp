#include "console/Console.h"
#include "console/EgaColours.h"
#include "console/VgaPalette.h"
#include "platform/terminal/TerminalGrid.h"
#include "support/PatternFonts.h"
#include "support/ScriptedDevice.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

struct GraphicsCellsTest : ::testing::Test {
    testing::ScriptedDevice device;
    testing::PatternFonts fonts;
    Console console{device, fonts};
    TerminalGrid grid() const { return composeFrame(console.frame(), 80, 25); }
};

TEST_F(GraphicsCellsTest, DiceModeShowsPrintedCharactersAndHalfBlocksOfTheMajorityColourOrALine) {
    console.setDisplayMode(DisplayMode::Graphics640x350);
    console.fillBox(0, 0, 639, 349, 3);
    console.fillBox(0, 0, 639, 10, 4); // rows 0-10 red: the lower half of row 1 is 4 red rows of 7
    console.setColours(14, 5);
    console.moveCursor(1, 28);
    console.printText("Z");
    console.moveCursor(6, 29);
    console.printText("7");
    const TerminalGrid shown = grid();
    const Rgb magenta = egaColours[5];
    EXPECT_EQ(shown.at(0, 27), (TerminalCell{U'Z', palette16[14], magenta}));
    EXPECT_EQ(shown.at(5, 28), (TerminalCell{U'7', palette16[14], magenta}));
    EXPECT_EQ(shown.at(0, 0), (TerminalCell{U' ', palette16[4], palette16[4]}));
    EXPECT_EQ(shown.at(3, 0), (TerminalCell{U' ', palette16[3], palette16[3]}));

    // A box's one-pixel outline runs across or down its cells' halves, so it shows, though a minority.
    console.drawBox(200, 50, 250, 90, 4);
    EXPECT_EQ(grid().at(3, 25),
              (TerminalCell{U'\u2580', palette16[3], palette16[4]}));              // top edge, lower half
    EXPECT_EQ(grid().at(4, 25), (TerminalCell{U' ', palette16[4], palette16[4]})); // left edge
    EXPECT_EQ(grid().at(4, 27), (TerminalCell{U' ', palette16[3], palette16[3]})); // inside
    EXPECT_EQ(grid().at(4, 31), (TerminalCell{U' ', palette16[4], palette16[4]})); // right edge, x 250
    // A diagonal line or a few stray pixels do not run across a block: the majority shows.
    console.drawLine(0, 150, 7, 157, 4);
    EXPECT_EQ(grid().at(10, 0), (TerminalCell{U' ', palette16[3], palette16[3]}));
    // An upper half mostly red over a lower half mostly cyan.
    console.fillBox(0, 14 * 9, 7, 14 * 9 + 3, 4); // 32 of the upper half's 56 pixels
    EXPECT_EQ(grid().at(9, 0), (TerminalCell{U'\u2580', palette16[4], palette16[3]}));
    // Drawing over a printed character turns it back into pixels.
    console.fillBox(8 * 28, 14 * 5, 8 * 29 - 1, 14 * 6 - 1, 2);
    EXPECT_EQ(grid().at(5, 28), (TerminalCell{U' ', palette16[2], palette16[2]}));
    // Colour 0 shows the chosen display colour, also in pixel cells.
    console.moveCursor(20, 1);
    console.clearTextWindow();
    EXPECT_EQ(grid().at(20, 0).background, magenta);
    console.setColours(14, 0);
    EXPECT_EQ(grid().at(20, 0).background, palette16[0]);
}

TEST_F(GraphicsCellsTest, TitleModeCellsAreTwoTerminalColumnsWide) {
    console.setDisplayMode(DisplayMode::Graphics320x200);
    console.setColours(70);
    console.moveCursor(7, 8);
    console.printText("O");
    const TerminalGrid shown = grid();
    EXPECT_EQ(shown.at(6, 14), (TerminalCell{U'O', vgaColour(70), vgaColour(0)}));
    EXPECT_EQ(shown.at(6, 15), (TerminalCell{U' ', vgaColour(70), vgaColour(0)}));
    EXPECT_EQ(shown.at(6, 16), (TerminalCell{U' ', vgaColour(0), vgaColour(0)}));

    // Each terminal cell shows 4x4 blocks: here the left one's upper block, then the right one's lower.
    console.fillBox(0, 96, 3, 99, 40);
    console.fillBox(4, 108, 7, 111, 50);
    const TerminalGrid drawn = grid();
    EXPECT_EQ(drawn.at(12, 0), (TerminalCell{U'\u2580', vgaColour(40), vgaColour(0)}));
    EXPECT_EQ(drawn.at(13, 1), (TerminalCell{U'\u2580', vgaColour(0), vgaColour(50)}));
    // A tie goes to the lower colour number.
    console.fillBox(8, 0, 9, 3, 33);
    console.fillBox(10, 0, 11, 3, 34);
    EXPECT_EQ(grid().at(0, 2).foreground, vgaColour(33));
}

TEST_F(GraphicsCellsTest, TheCursorStandsOnItsCellsFirstTerminalColumn) {
    console.setDisplayMode(DisplayMode::Graphics320x200);
    Frame frame = console.frame();
    frame.cursorVisible = true;
    frame.cursorRow = 12;
    frame.cursorColumn = 20;
    EXPECT_EQ(cursorOf(frame, 80, 25), (TerminalCursor{true, 11, 38}));
    EXPECT_EQ(cursorOf(frame, 100, 30), (TerminalCursor{true, 13, 48}));
    frame.mode = DisplayMode::Graphics640x350;
    EXPECT_EQ(cursorOf(frame, 80, 25), (TerminalCursor{true, 11, 19}));
}

} // namespace
} // namespace orvex
