/*
 * Runs the program from its main menu and checks how it takes each kind of answer: a number below
 * or above the choices, something that is no number, Ctrl-C, and the exit dialog. The tests tell
 * the outcomes apart by the result of the run, true for an ended program and false for one still
 * waiting, and by the cue tones, two for each time the menu is shown. The last part puts a failing
 * device under the program, to see that an unforeseen exception is answered by the error screen
 * and the run goes on.
 */
#include "app/ProgramRun.h"
#include "support/FlowFixtures.h"
#include "support/ProgramHarness.h"
#include "support/ScreenText.h"

#include <new>

#include <gtest/gtest.h>

namespace orvex {
namespace {

using testing::CellColours;
using testing::ProgramHarness;
using testing::rowHasColours;
using testing::rowText;
using testing::screenDump;

// Rows 5 to 12 of the screen, in this order.
const char* const menuRows[] = {
    "Select:",
    "[1]   New File",
    "[2]   Edit File",
    "[3]   Read File",
    "[4]   Delete File",
    "[5]   Automatic dice roller",
    "[6]   Print Character Information",
    "[7]   Exit",
};

// Holds for a menu with or without a reset before it: row 3 is compared only up to column 35,
// where a longer header's tail may follow. Row 13 is left to the tests, as the answer may stand
// there.
void expectMenu(const Frame& frame) {
    EXPECT_EQ(rowText(frame, 1),
              "                        Orvex Character Manager v2.0                            ");
    EXPECT_EQ(rowText(frame, 3, 1, 35), " ->   File Management              ") << screenDump(frame);
    EXPECT_TRUE(rowHasColours(frame, 3, 2, 35, CellColours{15, 4}));
    for (int i = 0; i < 8; ++i) {
        const std::string expected = menuRows[i];
        EXPECT_EQ(rowText(frame, 5 + i), expected + std::string(80 - expected.size(), ' '))
            << screenDump(frame);
        EXPECT_TRUE(rowHasColours(frame, 5 + i, 1, 80, CellColours{14, 1}));
    }
    EXPECT_EQ(rowText(frame, 21, 35, 42), "-Status-");
    EXPECT_EQ(frame.border, 15);
}

TEST(MainMenu, ShowsTheMenuAndWaitsBehindTheQuestionMarkOnRow13) {
    ProgramHarness harness;
    EXPECT_FALSE(harness.run());
    const Frame& frame = harness.screen();
    expectMenu(frame);
    EXPECT_EQ(rowText(frame, 13, 1, 3), "?  ");
    EXPECT_TRUE(frame.cursorVisible);
    EXPECT_EQ(frame.cursorRow, 13);
    EXPECT_EQ(frame.cursorColumn, 3);
    // The cue tones sounded before the menu waits.
    ASSERT_EQ(harness.device.tones().size(), 2u);
    EXPECT_EQ(harness.device.tones()[0].frequency, 1500);
    EXPECT_EQ(harness.device.tones()[1].frequency, 2000);
}

TEST(MainMenu, AnswersThatEndTheProgram) {
    // An empty answer counts as 0. Fractions are not rounded to a choice: 2.5 does not edit and
    // 6.9 does not open the exit dialog. Every value here is below 7 and matches no choice, and
    // that ends the program.
    for (const char* answer : {"", "0", "-1", "2.5", "6.9", "0.5", "-100"}) {
        ProgramHarness harness(std::string(answer) + "\n");
        ASSERT_TRUE(harness.run()) << answer;
        EXPECT_EQ(harness.exitCode, 0) << answer;
        // The menu stays on the screen.
        expectMenu(harness.screen());
    }
}

TEST(MainMenu, AnswersAboveSevenRedrawTheMenuAfterAFullReset) {
    // 7.5 is above seven and is not taken as choice 7. 1e30 is far beyond the range of an int, so
    // the answer has to be compared as a floating-point number.
    for (const char* answer : {"8", "7.5", "100", "1e30"}) {
        ProgramHarness harness(std::string(answer) + "\n");
        EXPECT_FALSE(harness.run());
        // Four cue tones: the menu was shown twice.
        EXPECT_EQ(harness.device.tones().size(), 4u) << answer;
        expectMenu(harness.screen());
        EXPECT_EQ(rowText(harness.screen(), 13, 1, 3), "?  ") << answer;
    }
}

TEST(MainMenu, FullResetRemovesAnOldHeaderTail) {
    ProgramHarness harness("8\n");
    harness.program.console.resetScreen();
    // This header reaches past column 35, where the menu's ends, so drawing the menu over it
    // leaves a tail for the reset to remove.
    harness.program.console.showSectionHeader("->   Part V... Cybernetics/Bionics               ");
    // Answer 8 at the first menu then leads to a full reset; the tail is gone.
    EXPECT_FALSE(harness.run());
    EXPECT_EQ(rowText(harness.screen(), 3, 36, 50), std::string(15, ' '));
    EXPECT_TRUE(rowHasColours(harness.screen(), 3, 36, 80, CellColours{14, 1}));
}

TEST(MainMenu, NonNumbersAreAskedAgainThreeRowsDown) {
    // A lone sign, point or exponent letter is no number either: it must not end the program as 0 would.
    for (const std::string answer : {"abc", "-", ".", "e", "1e"}) {
        ProgramHarness harness(answer + "\n");
        // False is the point here: the program still waits, where an answer read as 0 would have
        // ended it with true.
        EXPECT_FALSE(harness.run()) << answer;
        EXPECT_EQ(rowText(harness.screen(), 13), testing::fullRow("? " + answer)) << answer;
        EXPECT_EQ(rowText(harness.screen(), 15, 1, 15), "Redo from start") << answer;
        EXPECT_EQ(rowText(harness.screen(), 16, 1, 3), "?  ") << answer;
    }
}

TEST(MainMenu, CtrlCAtTheMenuWritesBreakAndExitsWithZero) {
    ProgramHarness harness;
    harness.device.breakAt(1.0); // typed while the menu waits for its answer
    ASSERT_TRUE(harness.run());
    EXPECT_EQ(harness.exitCode, 0);
    EXPECT_EQ(rowText(harness.screen(), 13, 1, 9), "? *Break*");
}

// Each 9 leads back to the menu with a reset. If the menu were entered by a nested call each time,
// ten thousand of them would pile up before the 0 ends the run.
TEST(MainMenu, TenThousandRoundTripsDoNotGrowTheStack) {
    std::string keys;
    for (int i = 0; i < 10000; ++i) {
        keys += "9\n";
    }
    keys += "0\n";
    ProgramHarness harness(keys);
    // The script has 20002 keys, and keeping a frame for each wait would cost much memory for
    // nothing.
    harness.device.recordFrames = false;
    ASSERT_TRUE(harness.run());
    EXPECT_EQ(harness.exitCode, 0);
}

TEST(MainMenu, ExitDialogEndsOnYesWithABlankBrownBand) {
    for (const char* yes : {"y", "Y", " y "}) {
        ProgramHarness harness(std::string("7\n") + yes + "\n");
        ASSERT_TRUE(harness.run());
        EXPECT_EQ(harness.exitCode, 0);
        const Frame& frame = harness.screen();
        for (int row = 10; row <= 20; ++row) {
            EXPECT_EQ(rowText(frame, row), std::string(80, ' ')) << screenDump(frame);
            EXPECT_TRUE(rowHasColours(frame, row, 1, 80, CellColours{15, 6}));
        }
        // The dialog covers the rows from 10 down, so the menu's row 9 is still there when the
        // program ends.
        EXPECT_EQ(rowText(frame, 9, 1, 17), "[4]   Delete File");
        EXPECT_EQ(frame.border, 4);
    }
}

TEST(MainMenu, ExitDialogScreenAndAnythingButYesGoesBackWithAFullReset) {
    // As in the other dialogs, an empty answer and the word "yes" are not a yes.
    for (const char* answer : {"", "n", "yes", "N"}) {
        ProgramHarness harness(std::string("7\n") + answer + "\n");
        EXPECT_FALSE(harness.run());
        const auto& frames = harness.device.framesAtKeyWaits();
        // The dialog as it waited for the answer.
        const Frame& dialog = frames.at(2);
        EXPECT_EQ(rowText(dialog, 10),
                  "                                Exit Program                                    ");
        EXPECT_EQ(rowText(dialog, 11, 1, 77),
                  "                     If you exit now, all data will be lost.                 ");
        EXPECT_EQ(rowText(dialog, 12, 1, 47), "                                 Exit: [Y]/n:? ");
        EXPECT_TRUE(rowHasColours(dialog, 15, 1, 80, CellColours{15, 6}));
        // Back at the full menu.
        expectMenu(harness.screen());
        // Two tones for each of the two menus: the exit dialog itself makes none.
        EXPECT_EQ(harness.device.tones().size(), 4u);
    }
}

} // namespace
} // namespace orvex

namespace orvex {
namespace {

struct FailingDevice : testing::ScriptedDevice {
    using ScriptedDevice::ScriptedDevice;
    int failuresLeft = 1;
    void startTone(double frequency, double startTime, double duration) override {
        // Two recorded tones mean that the first menu is done, so this is the first tone of the
        // second menu. The failed tone is not recorded and the count stays at 2, so without
        // failuresLeft the menu after the error screen would fail as well.
        if (failuresLeft > 0 && frequency == 1500 && tones().size() == 2) {
            --failuresLeft;
            throw std::bad_alloc();
        }
        ScriptedDevice::startTone(frequency, startTime, duration);
    }
};

TEST(MainMenu, AnUnexpectedFailureInAFlowGetsTheFatalErrorScreen) {
    // The second menu's cue tone fails: the error screen answers it like any run-time error.
    FailingDevice device("8\n\n0\n");
    testing::PatternFonts fonts;
    PosixFiles files;
    // Built by hand because the program needs this test's own device.
    Program program(device, fonts, files);
    EXPECT_EQ(runProgram(program, StartUp::StraightToMenu), 0);
    // Keys: '8' and Enter at the menu, then Enter at the error screen.
    const auto& frames = device.framesAtKeyWaits();
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(testing::rowText(frames[2], 10, 31, 48), "Fatal System Error");
}

} // namespace
} // namespace orvex
