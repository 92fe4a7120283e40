/*
 * Drives the whole program with scripted keys into run-time errors, mostly by deleting or loading
 * names that do not exist, and checks the error band, what it leaves of the failed screen, and the
 * menu that follows. The device keeps a frame for each wait for a key, so the frame at index n is
 * the screen after n keys, and the tests count keys to find the band. Two shared checks describe
 * the band and the fully reset menu. The last test calls the error screen directly, to start it
 * from graphics mode.
 */
#include "screens/FatalErrorScreen.h"
#include "screens/Next.h"
#include "support/ExampleCharacterFlows.h"
#include "support/ProgramHarness.h"
#include "support/ScreenText.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvex {
namespace {

using testing::CellColours;
using testing::CurrentDirectory;
using testing::ProgramHarness;
using testing::rowHasColours;
using testing::rowText;
using testing::screenDump;
using testing::TemporaryDirectory;
using testing::writeBytes;

// Rows 10 to 15 of the band, 77 columns each. The check adds the three blanks that complete the
// row.
const std::vector<std::string> bandLines = {
    "                              Fatal System Error                             ",
    "                             An error has occured.                           ",
    "                          This may have been caused by                       ",
    "                          An incorrect filename or any                       ",
    "                             other system problem.                           ",
    "                             Program Will Restart.                           ",
};
const std::string restartPrompt = "                         Press Return to restart program. ? ";

// Keys that make a run-time error: delete a name that matches nothing, and say yes.
const std::string failingDelete = "4\nnothing\nY\n";

// A failed ASSERT leaves only this function, so the calling test goes on with its own checks.
void expectBand(const Frame& frame) {
    for (std::size_t i = 0; i < bandLines.size(); ++i) {
        // The six lines fall on rows 10 to 15, right above the prompt on row 16.
        const int row = 10 + static_cast<int>(i);
        ASSERT_EQ(bandLines[i].size(), 77u);
        EXPECT_EQ(rowText(frame, row), bandLines[i] + "   ") << screenDump(frame);
    }
    ASSERT_EQ(restartPrompt.size(), 60u);
    EXPECT_EQ(rowText(frame, 16, 1, 60), restartPrompt);
    // The band's colours run on below the prompt to row 20, across the full width.
    for (int row = 10; row <= 20; ++row) {
        EXPECT_TRUE(rowHasColours(frame, row, 1, 80, CellColours{15, 5})) << row << screenDump(frame);
    }
    EXPECT_EQ(frame.border, 4);
    EXPECT_EQ(frame.cursorRow, 16);
    // The prompt fills 60 columns, so the answer starts in column 61.
    EXPECT_EQ(frame.cursorColumn, 61);
}

void expectFullMenu(const Frame& frame) {
    EXPECT_EQ(rowText(frame, 1),
              "                        Orvex Character Manager v2.0                            ");
    // A full reset: nothing of the longer dialog header remains behind the menu's.
    EXPECT_EQ(rowText(frame, 3), " ->   File Management" + std::string(59, ' ')) << screenDump(frame);
    // The menu's own header ends at column 35. Menu colours from column 36 on tell a full reset
    // from a plain redraw, which leaves the end of a longer header standing.
    EXPECT_TRUE(rowHasColours(frame, 3, 36, 80, CellColours{14, 1}));
    EXPECT_EQ(rowText(frame, 12, 1, 10), "[7]   Exit");
    // These rows belonged to the band, which must have left no colour behind.
    for (int row = 14; row <= 20; ++row) {
        EXPECT_TRUE(rowHasColours(frame, row, 1, 80, CellColours{14, 1})) << row;
    }
    EXPECT_EQ(rowText(frame, 21, 35, 42), "-Status-");
    EXPECT_EQ(frame.border, 15);
}

struct FatalErrorRun : ::testing::Test {
    // The directory has to be declared before the member that enters it: members are built in that
    // order and destroyed in reverse, so inside is gone before the directory is.
    FatalErrorRun() : inside(directory.path()) {}
    TemporaryDirectory directory;
    CurrentDirectory inside;
};

TEST_F(FatalErrorRun, BandOverTheFailedScreenThenReturnGivesTheFullMenu) {
    ProgramHarness harness(failingDelete + "\n");
    EXPECT_FALSE(harness.run());
    const auto& frames = harness.device.framesAtKeyWaits();
    // The failing delete is 2 + 8 + 2 = 12 keys, so frame 12 is the band waiting for its first
    // key.
    const Frame& band = frames.at(failingDelete.size());
    expectBand(band);
    // Rows 1 to 9 keep the failed screen: title bar, the dialog's header and its rows.
    EXPECT_EQ(rowText(band, 1),
              "                        Orvex Character Manager v2.0                            ");
    EXPECT_EQ(rowText(band, 3, 2, 27), "->   File Manager : Delete");
    EXPECT_EQ(rowText(band, 5, 1, 27), "   File to delete:? nothing");
    EXPECT_EQ(rowText(band, 6, 1, 44), "    Are you SURE you want to delete nothing?");
    EXPECT_EQ(rowText(band, 7, 1, 7), " Y/N? Y");
    EXPECT_TRUE(rowHasColours(band, 9, 1, 80, CellColours{14, 1}));
    EXPECT_EQ(rowText(band, 21, 35, 42), "-Status-");

    expectFullMenu(harness.screen());
    // Cue tones: the menu, the dialog, the menu again.
    EXPECT_EQ(harness.device.tones().size(), 6u);
}

TEST_F(FatalErrorRun, EveryErrorOfARunIsAnsweredTheSameWay) {
    std::string keys;
    for (int i = 0; i < 10; ++i) {
        keys += failingDelete + "\n";
    }
    // The file must appear only after the ten failing deletes are scripted for another name; its
    // own delete is the last round and has no Return for a band.
    writeBytes("hero", "x");
    keys += "4\nhero\nY\n";
    ProgramHarness harness(keys);
    EXPECT_FALSE(harness.run());
    const auto& frames = harness.device.framesAtKeyWaits();
    const std::size_t roundKeys = failingDelete.size() + 1;
    const Frame& first = frames.at(failingDelete.size());
    // A round is 13 keys, the delete and its Return, so the tenth band is frame 9 * 13 + 12 = 129.
    const Frame& tenth = frames.at(9 * roundKeys + failingDelete.size());
    expectBand(first);
    // Comparing the whole text would reveal anything that piles up from one error to the next.
    EXPECT_EQ(tenth.text, first.text) << screenDump(tenth);
    EXPECT_EQ(tenth.border, first.border);
    EXPECT_EQ(tenth.cursorRow, first.cursorRow);
    // After all of them a delete works, and the menu follows without a reset.
    EXPECT_FALSE(std::filesystem::exists("hero"));
    EXPECT_EQ(rowText(harness.screen(), 3, 36, 45), std::string(10, ' '));
    // Columns 36 to 45 still have the colours of the delete header, which is longer than the
    // menu's. A reset would have removed them.
    EXPECT_TRUE(rowHasColours(harness.screen(), 3, 36, 45, CellColours{15, 4}));
}

TEST_F(FatalErrorRun, ACommaAnswerIsAskedAgainAndAnyOtherAnswerRestarts) {
    ProgramHarness harness(failingDelete + "a,b\nanything\n");
    EXPECT_FALSE(harness.run());
    const auto& frames = harness.device.framesAtKeyWaits();
    // Four more keys, "a,b" and Enter, lead to the second prompt. The message comes two rows below
    // the first prompt and the new prompt three rows below, still in the band's colours.
    const Frame& again = frames.at(failingDelete.size() + 4);
    EXPECT_EQ(rowText(again, 16, 1, 63), restartPrompt + "a,b");
    EXPECT_EQ(rowText(again, 17), std::string(80, ' '));
    EXPECT_EQ(rowText(again, 18, 1, 15), "Redo from start");
    EXPECT_EQ(rowText(again, 19, 1, 60), restartPrompt);
    EXPECT_TRUE(rowHasColours(again, 19, 1, 80, CellColours{15, 5}));
    expectFullMenu(harness.screen());
}

TEST_F(FatalErrorRun, CtrlCAtTheRestartPromptEndsTheProgram) {
    ProgramHarness harness(failingDelete + "\x03");
    // True means that the program ended by itself, where the other runs stop because their keys
    // are used up.
    ASSERT_TRUE(harness.run());
    EXPECT_EQ(harness.exitCode, 0);
    EXPECT_EQ(rowText(harness.screen(), 16, 61, 67), "*Break*");
}

TEST_F(FatalErrorRun, ReadFileWithAMissingNameKeepsTheMenuAboveTheBand) {
    ProgramHarness harness("3\nmissing\n\n");
    EXPECT_FALSE(harness.run());
    // "3", Enter, "missing" and Enter are 10 keys. Reading asks for the name on the menu screen,
    // so the menu's rows 1 to 9 stay above the band.
    const Frame& band = harness.device.framesAtKeyWaits().at(10);
    expectBand(band);
    EXPECT_EQ(rowText(band, 3, 2, 21), "->   File Management");
    EXPECT_EQ(rowText(band, 5, 1, 7), "Select:");
    EXPECT_EQ(rowText(band, 9, 1, 17), "[4]   Delete File");
    expectFullMenu(harness.screen());
}

TEST_F(FatalErrorRun, TwoFailedLoadsInARowThenALoadThatWorks) {
    writeBytes("hero", testing::exampleFile("41"));
    ProgramHarness harness("3\nmissing\n\n3\nno/such/dir\n\n3\nhero\n");
    EXPECT_FALSE(harness.run());
    const auto& frames = harness.device.framesAtKeyWaits();
    expectBand(frames.at(10));
    // After the first band come its Return, the two keys of the menu choice and the 12 of
    // "no/such/dir" with Enter, which makes frame 25.
    expectBand(frames.at(10 + 1 + 2 + 12));
    EXPECT_EQ(harness.program.record.spareNumber, 41);
    // The first page of the listing waits.
    const std::string_view header = testing::pageHeader(1);
    EXPECT_EQ(rowText(harness.screen(), 3, 2, 1 + static_cast<int>(header.size())), header)
        << screenDump(harness.screen());
    EXPECT_EQ(rowText(harness.screen(), 16).find("Press Return"), std::string::npos);
}

TEST_F(FatalErrorRun, ALoadThatFailsPartWayKeepsTheFieldsReadSoFar) {
    const std::string file = testing::exampleFile();
    // Cuts the file just behind its first comma, so the name is complete and the next field is
    // missing.
    writeBytes("short", file.substr(0, file.find(',') + 1));
    ProgramHarness harness("3\nshort\n\n");
    // Marks two fields that the load does not reach. They would be lost if a load cleared the
    // record first.
    harness.program.record.occRcc = "before";
    harness.program.record.skills[0] = "Climbing";
    EXPECT_FALSE(harness.run());
    expectBand(harness.device.framesAtKeyWaits().at(8));
    // The name stands between the first two quotes: with "Ann" in front, the second quote is at
    // index 4 and the length is 3.
    EXPECT_EQ(harness.program.record.name, file.substr(1, file.find('"', 1) - 1));
    EXPECT_EQ(harness.program.record.occRcc, "before");
    EXPECT_EQ(harness.program.record.skills[0], "Climbing");
    expectFullMenu(harness.screen());
}

TEST(FatalErrorScreen, FromTheDiceGraphicsTheBandShowsOnABlackTextScreen) {
    ProgramHarness harness("\n");
    Console& console = harness.program.console;
    console.resetScreen();
    console.setDisplayMode(DisplayMode::Graphics640x350);
    // Text that must be gone afterwards: row 1 is checked to be blank below.
    console.printText("dice");
    EXPECT_EQ(fatalErrorScreen(harness.program, "a reason"), Next::MainMenuWithReset);
    const Frame& frame = harness.screen();
    EXPECT_EQ(frame.mode, DisplayMode::Text);
    expectBand(frame);
    // Rows outside the band, in the colours of a cleared text screen. Row 22 is left out because
    // it shows the reason.
    for (const int row : {1, 5, 9, 21, 25}) {
        EXPECT_EQ(rowText(frame, row), std::string(80, ' ')) << row;
        EXPECT_TRUE(rowHasColours(frame, row, 1, 80, CellColours{7, 0})) << row << screenDump(frame);
    }
}

} // namespace
} // namespace orvex
