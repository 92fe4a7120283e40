/*
 * Drives the console's text mode through its public calls and reads the result back from the
 * frame: characters, colours, cursor position, window limits and border. Rows and columns count
 * from 1. Output passes through the console into the frame, while tones reach the scripted device,
 * which records them and keeps its own clock, so waits can be measured without real time passing.
 * Tests that look at the title bar, status bar or blue work area call resetScreen first; the
 * others start on the console as constructed.
 */
#include "console/Console.h"
#include "support/PatternFonts.h"
#include "support/ScreenText.h"
#include "support/ScriptedDevice.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using testing::CellColours;
using testing::rowHasColours;
using testing::rowText;
using testing::screenDump;

struct ConsoleTest : ::testing::Test {
    testing::ScriptedDevice device;
    testing::PatternFonts fonts;
    // Declared after the device and the fonts because members are constructed in declaration order
    // and this initialiser uses both.
    Console console{device, fonts};
    const Frame& frame() const { return console.frame(); }
};

TEST_F(ConsoleTest, ResetScreenDrawsTitleBarAndStatusBarWithoutEmptyRowsBehindThem) {
    console.resetScreen();
    EXPECT_EQ(rowText(frame(), 1),
              "                        Orvex Character Manager v2.0                            ");
    EXPECT_TRUE(rowHasColours(frame(), 1, 1, 80, CellColours{14, 2}));
    EXPECT_EQ(rowText(frame(), 21),
              "                                  -Status-                                      ");
    // Background 8 shows as black.
    EXPECT_TRUE(rowHasColours(frame(), 21, 1, 80, CellColours{15, 0}));
    // Rows 2 and 22 lie directly under the two bars, so a bar that spilled past column 80 would
    // change their colours here.
    for (int row : {2, 4, 20, 22, 24}) {
        EXPECT_TRUE(rowHasColours(frame(), row, 1, 80, CellColours{14, 1}))
            << "row " << row << screenDump(frame());
    }
    // Row 25 is never written.
    EXPECT_TRUE(rowHasColours(frame(), 25, 1, 80, CellColours{7, 0}));
    // The 80-character status bar leaves the cursor on the next row, not one further.
    EXPECT_EQ(console.cursorRow(), 22);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(ConsoleTest, SectionHeaderKeepsTheTailOfALongerHeader) {
    console.resetScreen();
    // This header is 49 characters with its padding and starts in column 2, so it colours columns
    // 2 to 50. The next one is shorter and overwrites only the front part, which leaves the red
    // padding up to column 50.
    console.showSectionHeader("->   Part V... Cybernetics/Bionics               ");
    console.showSectionHeader("->   File Management              ");
    EXPECT_EQ(rowText(frame(), 3), " ->   File Management" + std::string(59, ' '));
    // Column 1 is untouched blue; the header and the older tail are red.
    EXPECT_EQ(testing::coloursAt(frame(), 3, 1), (CellColours{14, 1}));
    EXPECT_TRUE(rowHasColours(frame(), 3, 2, 50, CellColours{15, 4}));
    EXPECT_TRUE(rowHasColours(frame(), 3, 51, 80, CellColours{14, 1}));
    // No border was passed, so this is the default one; the next test passes 5 and gets 5.
    EXPECT_EQ(frame().border, 15);
    EXPECT_EQ(console.cursorRow(), 4);
    EXPECT_EQ(console.windowTop(), 4);
    EXPECT_EQ(console.windowBottom(), 20);
}

TEST_F(ConsoleTest, SectionHeaderBorderAndTonePlacement) {
    console.resetScreen();
    console.showSectionHeader("->   Part I.. OCC/RCC Powers/Abilities", 5);
    EXPECT_EQ(frame().border, 5);
    // An ASSERT, since the lines below index both tones. Lengths are given in ticks of 18.2065 a
    // second: two ticks are about 0.110 s, one is about 0.055 s.
    ASSERT_EQ(device.tones().size(), 2u);
    EXPECT_EQ(device.tones()[0].frequency, 1500);
    EXPECT_NEAR(device.tones()[0].duration, 2 / 18.2065, 1e-9);
    EXPECT_EQ(device.tones()[1].frequency, 2000);
    EXPECT_NEAR(device.tones()[1].duration, 1 / 18.2065, 1e-9);
    // The second tone starts exactly where the first ended.
    EXPECT_DOUBLE_EQ(device.tones()[1].startTime, device.tones()[0].startTime + device.tones()[0].duration);
}

TEST_F(ConsoleTest, TonesLastAreHeardAfterTheWorkAreaIsCleared) {
    console.resetScreen();
    console.showSectionHeader("->   Part I.. OCC/RCC Powers/Abilities", 15, true);
    // The frame shown while waiting for the second tone already has the cleared work area.
    EXPECT_EQ(rowText(device.lastFrame(), 3, 2, 39), "->   Part I.. OCC/RCC Powers/Abilities");
    EXPECT_EQ(device.tones().size(), 2u);
}

TEST_F(ConsoleTest, PlayToneWaitsForThePreviousToneAndReturnsAtOnce) {
    // 18.2065 ticks make one second. The first call leaves the clock at 0; the second waits until
    // 1.0 for the first tone to end and returns without waiting for its own, or the clock would
    // read 2.0.
    console.playTone(1000, 18.2065);
    EXPECT_DOUBLE_EQ(device.now(), 0.0);
    console.playTone(500, 18.2065);
    EXPECT_NEAR(device.now(), 1.0, 1e-9);
    EXPECT_NEAR(device.tones()[1].startTime, 1.0, 1e-9);
}

TEST_F(ConsoleTest, PrintingScrollsOnlyInsideTheWindow) {
    console.resetScreen();
    console.showSectionHeader("->   Header");
    console.setColours(15, 1);
    console.moveCursor(5, 1);
    for (int line = 1; line <= 16; ++line) {
        console.printLine("line " + std::to_string(line));
    }
    // Sixteen lines from row 5: the last line end scrolled the window up by one; rows outside did not move.
    EXPECT_EQ(rowText(frame(), 4, 1, 6), "line 1");
    EXPECT_EQ(rowText(frame(), 19, 1, 7), "line 16");
    EXPECT_EQ(rowText(frame(), 20), std::string(80, ' '));
    EXPECT_EQ(rowText(frame(), 3, 2, 12), "->   Header");
    EXPECT_EQ(rowText(frame(), 21, 35, 42), "-Status-");
    EXPECT_EQ(console.cursorRow(), 20);
    // The row brought in is blank in the current background.
    EXPECT_TRUE(rowHasColours(frame(), 20, 1, 80, CellColours{15, 1}));
}

TEST_F(ConsoleTest, TextReachingColumn80GoesOnInTheNextRow) {
    console.resetScreen();
    console.setTextWindow(4, 20);
    console.moveCursor(5, 75);
    // Columns 75 to 80 take six characters, and the other four go to columns 1 to 4 of row 6,
    // which leaves the cursor in column 5.
    console.printText("0123456789");
    EXPECT_EQ(rowText(frame(), 5, 75, 80), "012345");
    EXPECT_EQ(rowText(frame(), 6, 1, 4), "6789");
    EXPECT_EQ(console.cursorRow(), 6);
    EXPECT_EQ(console.cursorColumn(), 5);
}

TEST_F(ConsoleTest, ExactlyEightyCharactersThenALineEndUseOneRow) {
    console.resetScreen();
    console.setTextWindow(4, 20);
    console.moveCursor(5, 1);
    // The text fills row 5 to its last column. If the wrap and the line end each took a row,
    // "next" would land on row 7.
    console.printLine(std::string(80, 'x'));
    console.printLine("next");
    EXPECT_EQ(rowText(frame(), 6, 1, 4), "next");
}

TEST_F(ConsoleTest, BackgroundAbove7ShowsAsThatLess8) {
    console.setColours(12, 12);
    // The background is shown as 12 - 8 = 4, while the foreground keeps its full 12.
    console.printText("A");
    EXPECT_EQ(testing::coloursAt(frame(), 1, 1), (CellColours{12, 4}));
}

// The cells a clear or a scroll brings in, as the devices show them: they
// take the frame's colours as they stand.
TEST_F(ConsoleTest, BlankCellsOfABackgroundAbove7ShowItLess8) {
    console.setTextWindow(2, 3);
    console.setColours(14, 9);
    console.clearTextWindow();
    EXPECT_TRUE(rowHasColours(frame(), 2, 1, 80, CellColours{14, 1})) << "cleared";
    console.setColours(14, 13);
    console.moveCursor(3, 1);
    // Row 3 is the bottom of the window, so this line end scrolls the text up to row 2 and brings
    // in a row with background 13 - 8 = 5.
    console.printLine("scrolls");
    EXPECT_TRUE(rowHasColours(frame(), 3, 1, 80, CellColours{14, 5})) << "brought in by the scroll";
}

TEST_F(ConsoleTest, ColourChangesApplyOnlyToLaterOutput) {
    console.setColours(14, 1);
    console.printText("A");
    console.setColours(15, 4);
    console.printText("B");
    EXPECT_EQ(testing::coloursAt(frame(), 1, 1), (CellColours{14, 1}));
    EXPECT_EQ(testing::coloursAt(frame(), 1, 2), (CellColours{15, 4}));
}

TEST_F(ConsoleTest, EraseBackwardCrossesAWrappedRowEnd) {
    console.setTextWindow(4, 20);
    console.moveCursor(5, 80);
    // The a goes to row 5, column 80, and the b to row 6, column 1. The first erase removes the b;
    // the second has to step back over the row end to reach the a.
    console.printText("ab");
    console.eraseBackward();
    console.eraseBackward();
    EXPECT_EQ(console.cursorRow(), 5);
    EXPECT_EQ(console.cursorColumn(), 80);
    EXPECT_EQ(rowText(frame(), 5, 80, 80), " ");
    EXPECT_EQ(rowText(frame(), 6, 1, 1), " ");
}

} // namespace
} // namespace orvex
