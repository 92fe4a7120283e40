/*
 * Takes presented frames into one long-lived set of screen cells and checks after each that the
 * cells equal a grid composed from scratch out of the same frame. Whole sample runs supply the
 * frames in one test, a hand-made list of console steps in the other. Because the cells carry over
 * from frame to frame, a change that is missed stays behind as a stale cell and shows up in the
 * comparison. Frames therefore have to be taken in the order they were presented.
 */
#include "platform/terminal/ScreenCells.h"

#include "app/ProgramRun.h"
#include "console/Console.h"
#include "platform/terminal/TerminalGrid.h"
#include "support/PatternFonts.h"
#include "support/ProgramHarness.h"
#include "support/SampleRuns.h"
#include "support/ScriptedDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace orvex {
namespace {

// Where the screen's cells first differ from the grid composed from scratch; empty when they do not.
std::string firstDifference(const ScreenCells& cells, const TerminalGrid& expected) {
    // The expected grid is composed at 80 by 25, where the screen sits at top 0 and left 0, so the
    // same row and column name the same cell on both sides.
    for (int row = 0; row < TextScreen::rows; ++row) {
        for (int column = 0; column < TextScreen::columns; ++column) {
            const TerminalCell& got = cells.at(row, column);
            const TerminalCell& want = expected.at(row, column);
            if (got != want) {
                // When only a colour differs, the two glyph numbers come out equal and the ending
                // tells which colour it was.
                return "row " + std::to_string(row) + " column " + std::to_string(column) + ": glyph " +
                       std::to_string(got.glyph) + " instead of " + std::to_string(want.glyph) +
                       (got.foreground != want.foreground ? ", another foreground" : "") +
                       (got.background != want.background ? ", another background" : "");
            }
        }
    }
    return {};
}

class ScreenCellsOfRuns : public ::testing::TestWithParam<testing::SampleRun> {};

// Replays one sample run to its end first and compares afterwards, frame by frame.
TEST_P(ScreenCellsOfRuns, EveryFrameShowsAsTheScreenComposedFromScratch) {
    testing::ProgramHarness harness(GetParam().keys);
    harness.startUp = GetParam().startUp;
    harness.device.recordFrames = false;
    // The loop below needs each presented frame together with what changed in it, which is what
    // this list holds.
    harness.device.recordPresentedFrames = true;
    // Slow drawing, so that many steps of the title and the dice roller show.
    harness.device.secondsPerClockReading = 0.004;
    harness.run();
    ScreenCells cells;
    const auto& presented = harness.device.presentedFrames();
    // An empty list would let the loop pass without comparing anything.
    ASSERT_GT(presented.size(), 3u);
    for (std::size_t i = 0; i < presented.size(); ++i) {
        cells.take(presented[i].frame, presented[i].changed);
        // Stops at the first bad frame, since a stale cell would be carried into the frames behind
        // it.
        ASSERT_EQ(firstDifference(cells, composeFrame(presented[i].frame, 80, 25)), "") << "frame " << i;
    }
}

// GoogleTest needs unique test names made of letters, digits or underscores, so the names of the
// sample runs have to be such.
INSTANTIATE_TEST_SUITE_P(Runs, ScreenCellsOfRuns, ::testing::ValuesIn(testing::sampleRuns()),
                         [](const auto& param) { return param.param.name; });

// The name goes into the failure messages; the function only draws, and the loop presents the
// result.
struct Step {
    const char* what;
    std::function<void(Console&)> apply;
};

// Each step changes what the terminal shows, so a cell not worked out again
// still shows the step before.
TEST(ScreenCells, WorksOutAgainEveryCellThatAStepChanges) {
    // The order matters: each step starts from the screen its predecessors left.
    const Step steps[] = {
        {"a dice screen",
         [](Console& c) {
             // A cell is 8 by 14 pixels in this mode (640 / 80 and 350 / 25), so pixel rows 0 to 6
             // of a cell are its upper half and 7 to 13 its lower half.
             c.setDisplayMode(DisplayMode::Graphics640x350);
             c.fillBox(0, 0, 639, 349, 3);
         }},
        {"a line across the lower half of the last cell",
         [](Console& c) { c.drawLine(632, 349, 639, 349, 4); }},
        {"a thin line in the first cell's upper half", [](Console& c) { c.drawLine(0, 0, 7, 0, 4); }},
        {"the lower half of the second cell", [](Console& c) { c.fillBox(8, 7, 15, 13, 2); }},
        {"a printed character",
         [](Console& c) {
             c.setColours(14, 5);
             c.moveCursor(3, 3);
             c.printText("Z");
         }},
        {"another character in its place",
         [](Console& c) {
             c.moveCursor(3, 3);
             c.printText("Y");
         }},
        {"colour 0 shows another colour", [](Console& c) { c.setColours(14, 1); }},
        {"a blank where the screen was already colour 0",
         [](Console& c) {
             // Pixel rows 70 to 83 with columns 0 to 7 are exactly the cell that moveCursor(6, 1)
             // addresses.
             c.fillBox(0, 14 * 5, 7, 14 * 6 - 1, 0);
             // Presenting here makes the fill a frame of its own, so the blank finds the cell
             // already in colour 0.
             c.present();
             c.moveCursor(6, 1);
             c.printText(" ");
         }},
        {"a blank of another colour over it, every pixel as it was",
         [](Console& c) {
             // A blank has no ink, so the pixels stay; the grids still differ because a cell also
             // keeps its foreground, here 12 after 14.
             c.setColours(12, 1);
             c.moveCursor(6, 1);
             c.printText(" ");
         }},
        {"colour 0 drawn over the blank, every pixel and its text cell as they were",
         [](Console& c) { c.fillBox(0, 14 * 5, 7, 14 * 6 - 1, 0); }},
        {"drawing over the printed character", [](Console& c) { c.fillBox(16, 28, 23, 41, 0); }},
        {"the rows scroll",
         [](Console& c) {
             // Starting on the last row makes the line ends scroll, which changes rows that the
             // step never prints in.
             c.moveCursor(25, 1);
             c.printLine("scrolled");
             c.printLine();
         }},
        {"the text mode between",
         [](Console& c) {
             c.setDisplayMode(DisplayMode::Text);
             c.printText("text");
         }},
        {"the title screen",
         [](Console& c) {
             // 320 by 200 pixels leave 4 by 8 for each of the 80 by 25 cells, so a character 8
             // pixels wide covers two terminal columns.
             c.setDisplayMode(DisplayMode::Graphics320x200);
             c.fillBox(0, 0, 319, 199, 40);
         }},
        {"a line across the lower half of a cell's right block",
         [](Console& c) { c.drawLine(4, 4, 7, 4, 41); }},
        {"a printed character two columns wide",
         [](Console& c) {
             c.setColours(70);
             c.moveCursor(7, 8);
             c.printText("O");
         }},
        {"the dice screen again",
         [](Console& c) {
             c.setDisplayMode(DisplayMode::Graphics640x350);
             c.fillBox(0, 0, 639, 349, 3);
         }},
    };
    testing::ScriptedDevice device;
    testing::PatternFonts fonts;
    Console console{device, fonts};
    ScreenCells cells;
    // The first frame goes in before any step, so that the first step already has an earlier grid
    // to differ from.
    console.present();
    cells.take(device.lastFrame(), device.lastChanged());
    TerminalGrid before = composeFrame(console.frame(), 80, 25);
    for (const Step& step : steps) {
        step.apply(console);
        console.present();
        cells.take(device.lastFrame(), device.lastChanged());
        const TerminalGrid expected = composeFrame(console.frame(), 80, 25);
        // A step without visible effect would pass the comparison below even if no cell were
        // worked out again.
        EXPECT_NE(expected, before) << step.what << " changes nothing on the screen";
        EXPECT_EQ(firstDifference(cells, expected), "") << step.what;
        before = expected;
    }
}

} // namespace
} // namespace orvex
