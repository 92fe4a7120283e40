/*
 * Compares terminal grids composed through a cache with grids composed from nothing, which must be
 * equal cell for cell. One test replays the frames of a real program run, the other walks a
 * console through hand-made steps that each alter a few cells. Both keep a single cache from start
 * to end, because a stale cell can only come from what an earlier frame left in it.
 */
#include "platform/terminal/GraphicsCellCache.h"

#include "app/ProgramRun.h"
#include "console/Console.h"
#include "platform/terminal/TerminalGrid.h"
#include "support/ProgramHarness.h"
#include "support/ScriptedDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace orvex {
namespace {

// Where two grids first differ, and how; empty when they are the same.
std::string firstDifference(const TerminalGrid& shown, const TerminalGrid& expected) {
    // The sizes are compared first because the loops run to the expected grid's bounds and would
    // read outside a smaller shown grid.
    if (shown.width() != expected.width() || shown.height() != expected.height()) {
        return "the grids differ in size";
    }
    for (int row = 0; row < expected.height(); ++row) {
        for (int column = 0; column < expected.width(); ++column) {
            const TerminalCell& got = shown.at(row, column);
            const TerminalCell& want = expected.at(row, column);
            if (got != want) {
                // The glyph numbers are given even when they are equal; the colours are mentioned
                // only where they differ.
                return "row " + std::to_string(row) + " column " + std::to_string(column) + ": glyph " +
                       std::to_string(got.glyph) + " instead of " + std::to_string(want.glyph) +
                       (got.foreground != want.foreground ? ", another foreground" : "") +
                       (got.background != want.background ? ", another background" : "");
            }
        }
    }
    return {};
}

TEST(GraphicsCellCache, ShowsEveryFrameOfTheTitleAndTheDiceRollerAsThePlacementWithoutIt) {
    // The literal is split after the escape character because a hex escape takes in all hex digits
    // that follow it, and would otherwise swallow the 5.
    testing::ProgramHarness harness("\x1b"
                                    "5\n3\n6\n20\n100\ne\n");
    harness.startUp = StartUp::WithTitle;
    harness.device.recordPresentedFrames = true;
    // Slow drawing, so that many of the title's steps show.
    harness.device.secondsPerClockReading = 0.004;
    harness.run();

    GraphicsCellCache cache;
    int titleFrames = 0;
    int diceFrames = 0;
    const auto& presented = harness.device.presentedFrames();
    for (std::size_t i = 0; i < presented.size(); ++i) {
        const Frame& frame = presented[i].frame;
        titleFrames += frame.mode == DisplayMode::TitleGraphics ? 1 : 0;
        diceFrames += frame.mode == DisplayMode::DiceGraphics ? 1 : 0;
        // Now and then a larger terminal, which places the screen elsewhere.
        const int width = i % 7 == 3 ? 100 : 80;
        // Frames 3, 10, 17 and so on get the larger size and the next one returns to 80 by 25, so
        // the same cache has to cope with a change of size in both directions.
        const int height = i % 7 == 3 ? 30 : 25;
        ASSERT_EQ(
            firstDifference(composeFrame(frame, width, height, cache), composeFrame(frame, width, height)),
            "")
            << "frame " << i;
    }
    // The title draws its picture line by line; the dice roller throws three dice of each kind.
    EXPECT_GT(titleFrames, 20);
    // The two counts keep the test from passing on a run that showed hardly any graphics, where
    // the comparison above would prove little.
    EXPECT_GT(diceFrames, 9);
}

// One change to the screen, with the words that name it when a check fails.
struct Step {
    const char* what;
    std::function<void(Console&)> apply;
};

// Each step changes what the terminal shows, so a cell the cache failed to
// work out again still shows the step before.
TEST(GraphicsCellCache, WorksOutAgainEveryCellThatAStepChanges) {
    // The steps build on one another: each draws on the screen its predecessors left, so moving or
    // removing one can rob a later one of its effect.
    const Step steps[] = {
        {"a dice screen",
         [](Console& c) {
             c.setDisplayMode(DisplayMode::DiceGraphics);
             // The dice screen is 640 by 350 pixels under 80 columns and 25 rows, so a cell is 8
             // by 14 pixels and each half of it 7 pixel rows. The box from (8, 7) to (15, 13)
             // further down is therefore the lower half of the second cell.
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
             // Pixel rows 70 to 83 lie under text row 6, the row the blank is printed in, so the
             // box and the blank cover the same cell.
             c.fillBox(0, 14 * 5, 7, 14 * 6 - 1, 0);
             c.present();
             c.moveCursor(6, 1);
             c.printText(" ");
         }},
        {"a blank of another colour over it, every pixel as it was",
         [](Console& c) {
             // The grid has to change here although no pixel does, so a cache that compared pixels
             // alone would keep the old cell and fail.
             c.setColours(12, 1);
             c.moveCursor(6, 1);
             c.printText(" ");
         }},
        {"colour 0 drawn over the blank, every pixel and its text cell as they were",
         [](Console& c) { c.fillBox(0, 14 * 5, 7, 14 * 6 - 1, 0); }},
        {"drawing over the printed character", [](Console& c) { c.fillBox(16, 28, 23, 41, 0); }},
        {"the rows scroll",
         [](Console& c) {
             // Row 25 is the last one, so ending a line there pushes the rows up and moves the
             // contents of cells that nothing drew on.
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
             c.setDisplayMode(DisplayMode::TitleGraphics);
             // The title screen is 320 by 200 pixels, so a terminal column covers 4 pixels and a
             // half cell 4 pixel rows. A character 8 pixels wide takes two columns, and the line
             // from (4, 4) to (7, 4) touches the lower half of the right one.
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
             c.setDisplayMode(DisplayMode::DiceGraphics);
             c.fillBox(0, 0, 639, 349, 3);
         }},
    };
    testing::ScriptedDevice device;
    Console console{device};
    GraphicsCellCache cache;
    TerminalGrid before = composeFrame(console.frame(), 80, 25);
    for (const Step& step : steps) {
        // The cache sees every frame the console presents on the way, as the terminal device does.
        const int presentsBefore = device.presentCount();
        step.apply(console);
        // A step that presented something gives the cache its latest presented frame first. The
        // comparison below uses the console's own frame, so a step that presented nothing is
        // checked as well.
        if (device.presentCount() > presentsBefore) {
            composeFrame(device.lastFrame(), 80, 25, cache);
        }
        const TerminalGrid expected = composeFrame(console.frame(), 80, 25);
        // Guards the step list itself: a step without a visible effect would pass the cache check
        // whatever the cache did.
        EXPECT_NE(expected, before) << step.what << " changes nothing on the screen";
        EXPECT_EQ(firstDifference(composeFrame(console.frame(), 80, 25, cache), expected), "") << step.what;
        before = expected;
    }
}

} // namespace
} // namespace orvex
