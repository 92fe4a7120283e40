/*
 * Checks the save and delete dialogs by what they draw and by what is then in the directory.
 * Saving is tested mostly by calling the dialog directly, so its return value and its exceptions
 * are visible; deleting goes through the main menu, where a failure ends in the error screen. Each
 * test works in a temporary directory of its own, entered before files are written or the dialog
 * runs. One test joins entry, saving and reading across two separate programs.
 */
#include "screens/FileDialogs.h"
#include "screens/Next.h"
#include "support/ExampleCharacter.h"
#include "support/ExampleCharacterFlows.h"
#include "support/FlowFixtures.h"
#include "support/ProgramHarness.h"
#include "support/ScreenText.h"
#include "support/TemporaryDirectory.h"
#include "text/Errors.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::CellColours;
using testing::CurrentDirectory;
using testing::directoryListing;
using testing::exampleCharacter;
using testing::exampleCharacterFile;
using testing::exampleCharacterLine;
using testing::fileBytes;
using testing::fullRow;
using testing::ProgramHarness;
using testing::rowHasColours;
using testing::rowText;
using testing::screenDump;
using testing::TemporaryDirectory;
using testing::writeBytes;

// Colours of a dialog's prompt and answer. They end with the last character typed, and the rest of
// the row keeps the work area's colours.
constexpr CellColours dialogColours{14, 3};
constexpr CellColours confirmationColours{14, 5};
constexpr CellColours workArea{14, 1};

// The save dialog on its own, as the entry forms and the editor reach it.
struct SaveDialogRun {
    // The file name "earlier" is a marker that shows whether the dialog changed it. The screen is
    // reset first because no menu runs before the dialog here.
    explicit SaveDialogRun(const std::string& typed) : harness(typed), inside(directory.path()) {
        harness.program.record = exampleCharacter();
        harness.program.fileName = "earlier";
        harness.program.console.resetScreen();
    }
    Next run() { return saveDialog(harness.program); }
    // Reads the console's present frame, which also has what was drawn after the last key.
    const Frame& screen() const { return harness.program.console.frame(); }

    ProgramHarness harness;
    TemporaryDirectory directory;
    CurrentDirectory inside;
};

TEST(SaveDialog, YesAsksForTheNameAndWritesTheFile) {
    // Case and blanks around the letter do not matter.
    for (const std::string yes : {"y", "Y", "  y  "}) {
        SaveDialogRun dialog(yes + "\nHero\n");
        EXPECT_EQ(dialog.run(), Next::MainMenu);
        EXPECT_EQ(fileBytes("Hero"), exampleCharacterFile) << yes;
        EXPECT_EQ(dialog.harness.program.fileName, "Hero");

        const Frame& frame = dialog.screen();
        EXPECT_EQ(rowText(frame, 3, 1, 43), " ->   File Manager : Save                  ")
            << screenDump(frame);
        // The header is painted to column 43, past the end of its text. The menu's header is
        // shorter, and other tests look for the columns left over.
        EXPECT_TRUE(rowHasColours(frame, 3, 2, 43, CellColours{15, 4}));
        EXPECT_EQ(rowText(frame, 4), std::string(80, ' '));
        // The answer is echoed as typed, blanks included. The question takes 26 columns, so with
        // "y" the dialog colours end at column 27 and with "  y  " at column 31.
        const std::string question = "   Save this file? [Y]/N? " + yes;
        EXPECT_EQ(rowText(frame, 5), fullRow(question)) << screenDump(frame);
        EXPECT_TRUE(rowHasColours(frame, 5, 1, static_cast<int>(question.size()), dialogColours));
        EXPECT_TRUE(rowHasColours(frame, 5, static_cast<int>(question.size()) + 1, 80, workArea));
        EXPECT_EQ(rowText(frame, 6), fullRow("   File to save as? Hero"));
        EXPECT_TRUE(rowHasColours(frame, 6, 1, 24, dialogColours));
        EXPECT_EQ(frame.border, 4);
        EXPECT_EQ(dialog.harness.program.console.cursorRow(), 7);
        EXPECT_EQ(dialog.harness.device.tones().size(), 2u);
        // Both answers were taken, and returning without a third shows that nothing more was
        // asked.
        EXPECT_EQ(dialog.harness.device.keysLeft(), 0u);
    }
}

TEST(SaveDialog, AnythingButYesWritesNothingAndAsksNoName) {
    // Only the single letter counts as yes. An empty answer is a no, although the prompt has the Y
    // in brackets, and so is the word "yes".
    for (const std::string no : {"", "N", "n", "yes", "Yes", "YY"}) {
        SaveDialogRun dialog(no + "\n");
        EXPECT_EQ(dialog.run(), Next::MainMenu);
        EXPECT_EQ(directoryListing("."), "") << no;
        EXPECT_EQ(dialog.harness.program.fileName, "earlier");
        EXPECT_EQ(rowText(dialog.screen(), 6), std::string(80, ' ')) << screenDump(dialog.screen());
    }
}

TEST(SaveDialog, ReplacesAnExistingFileWithoutAQuestion) {
    SaveDialogRun dialog("y\nHero\n");
    // The exact comparison below would find any # that an old, longer file left behind the new
    // contents.
    writeBytes("Hero", std::string(1000, '#'));
    EXPECT_EQ(dialog.run(), Next::MainMenu);
    EXPECT_EQ(fileBytes("Hero"), exampleCharacterFile);
    EXPECT_EQ(dialog.harness.device.keysLeft(), 0u);
}

TEST(SaveDialog, ACommaInTheNameIsAskedAgainAndQuotesLetItThrough) {
    SaveDialogRun dialog("y\nSmith, John\n\"Smith, John\"\n");
    EXPECT_EQ(dialog.run(), Next::MainMenu);
    // The name was asked on row 6, so the message is on row 8 and the repeated prompt on row 9.
    // The quotes stay visible on the screen but are not part of the file's name.
    EXPECT_EQ(rowText(dialog.screen(), 8, 1, 15), "Redo from start");
    EXPECT_EQ(rowText(dialog.screen(), 9, 1, 33), "   File to save as? \"Smith, John\"");
    EXPECT_EQ(fileBytes("Smith, John"), exampleCharacterFile);
}

TEST(SaveDialog, AFailedWriteIsARuntimeErrorAndTheRecordStays) {
    SaveDialogRun dialog("y\nno/such/dir/Hero\n");
    // The dialog does not handle the error itself; in a full run it goes on to the error screen.
    // Neither the record nor the directory may have changed.
    EXPECT_THROW(dialog.run(), RuntimeError);
    EXPECT_EQ(dialog.harness.program.record, exampleCharacter());
    EXPECT_EQ(directoryListing("."), "");
}

TEST(SaveDialog, ANewCharacterSavedAndReadBackInALaterRun) {
    TemporaryDirectory directory;
    CurrentDirectory inside(directory.path());
    // The entry sections lead straight into the save dialog, so the last two answers are its yes
    // and its name.
    ProgramHarness entering("1\n" + testing::exampleKeysForAllSections() + "y\nhero\n");
    EXPECT_FALSE(entering.run());
    EXPECT_EQ(fileBytes("hero"), testing::exampleSavedFile());
    // Back at the menu without a reset: the save header's tail stays on row 3.
    EXPECT_EQ(rowText(entering.screen(), 3, 2, 21), "->   File Management");
    EXPECT_TRUE(rowHasColours(entering.screen(), 3, 36, 43, CellColours{15, 4}));
    EXPECT_EQ(rowText(entering.screen(), 13, 1, 2), "? ");

    // All of it comes back, skills, cybernetics, Magic Spell and Ritual included.
    ProgramHarness reading("3\nhero\n");
    EXPECT_FALSE(reading.run());
    EXPECT_EQ(testing::recordDifferences(reading.program.record, entering.program.record), "");
    EXPECT_EQ(reading.program.record.skills[0], "Climbing, 60%");
    EXPECT_EQ(reading.program.record.cybernetics[11], "Eye implant");
}

// The delete dialog through the main menu: choice 4.
struct DeleteDialogRun {
    // The name's prompt is answered after "4" and Enter, and the name itself ends with Enter: for
    // "hero" that is 2 + 4 + 1 = 7 keys, and frame 7 shows the confirmation. The files are written
    // in the body, when the temporary directory has already been entered.
    explicit DeleteDialogRun(const std::string& name, const std::string& answer)
        : harness("4\n" + name + "\n" + answer + "\n"), inside(directory.path()),
          keysBeforeAnswer(2 + name.size() + 1) {
        writeBytes("hero", exampleCharacterFile);
        writeBytes("my, hero", exampleCharacterFile);
        writeBytes("a.chr", exampleCharacterFile);
        writeBytes("b.chr", exampleCharacterLine);
    }
    bool run() { return harness.run(); }
    const Frame& atConfirmation() const { return harness.device.framesAtKeyWaits().at(keysBeforeAnswer); }

    ProgramHarness harness;
    TemporaryDirectory directory;
    CurrentDirectory inside;
    std::size_t keysBeforeAnswer;
};

TEST(DeleteDialog, AsksForTheNameAndConfirmsWithTheConvertedName) {
    // Blanks around the name and the quotes are dropped before it is used, yet the prompt row
    // keeps them as typed. The confirmation therefore shows which file is really meant.
    const struct {
        std::string typed;
        std::string shown;
    } cases[] = {
        {"hero", "hero"},
        {"   hero   ", "hero"},
        {"\"my, hero\"", "my, hero"},
    };
    for (const auto& c : cases) {
        DeleteDialogRun dialog(c.typed, "Y");
        EXPECT_FALSE(dialog.run()); // the menu waits again
        EXPECT_FALSE(fs::exists(c.shown)) << c.typed;
        EXPECT_EQ(dialog.harness.program.fileName, c.shown);

        const Frame& frame = dialog.atConfirmation();
        EXPECT_EQ(rowText(frame, 3, 1, 45), " ->   File Manager : Delete                  ")
            << screenDump(frame);
        const std::string prompt = "   File to delete:? " + c.typed;
        EXPECT_EQ(rowText(frame, 5), fullRow(prompt)) << screenDump(frame);
        EXPECT_TRUE(rowHasColours(frame, 5, 1, static_cast<int>(prompt.size()), dialogColours));
        const std::string confirmation = "    Are you SURE you want to delete " + c.shown + "?";
        EXPECT_EQ(rowText(frame, 6), fullRow(confirmation)) << screenDump(frame);
        // For "hero" the question is 41 columns long, so the work area starts again at column 42.
        EXPECT_TRUE(rowHasColours(frame, 6, 1, static_cast<int>(confirmation.size()), confirmationColours));
        EXPECT_TRUE(rowHasColours(frame, 6, static_cast<int>(confirmation.size()) + 1, 80, workArea));
        EXPECT_EQ(rowText(frame, 7), fullRow(" Y/N? "));
        EXPECT_TRUE(rowHasColours(frame, 7, 1, 6, confirmationColours));
        EXPECT_EQ(frame.border, 4);
        EXPECT_EQ(frame.cursorRow, 7);
        // " Y/N? " takes six columns, and the answer begins in the seventh.
        EXPECT_EQ(frame.cursorColumn, 7);

        // Back at the menu without a full reset: the longer header's tail still shows on row 3.
        const Frame& menu = dialog.harness.screen();
        EXPECT_EQ(rowText(menu, 3, 1, 45), " ->   File Management                        ")
            << screenDump(menu);
        EXPECT_TRUE(rowHasColours(menu, 3, 36, 45, CellColours{15, 4}));
        EXPECT_EQ(rowText(menu, 9, 1, 17), "[4]   Delete File");
        EXPECT_EQ(menu.border, 15);
    }
}

TEST(DeleteDialog, APatternDeletesEveryMatchingFileAfterOneConfirmation) {
    DeleteDialogRun dialog("*.chr", "y");
    EXPECT_FALSE(dialog.run());
    // The listing puts a blank after each name, so "my, hero" is one file here.
    EXPECT_EQ(directoryListing("."), "hero my, hero ");
    EXPECT_EQ(rowText(dialog.harness.screen(), 3, 2, 21), "->   File Management");
}

TEST(DeleteDialog, AnythingButYesDeletesNothingEvenForAMissingName) {
    for (const std::string answer : {"", "N", "n", "yes", "YES"}) {
        // A missing name would lead to the error screen after a yes, and the star would match all
        // four files. After a no, neither may happen.
        for (const std::string name : {"hero", "nothing", "*"}) {
            DeleteDialogRun dialog(name, answer);
            EXPECT_FALSE(dialog.run());
            EXPECT_EQ(directoryListing("."), "a.chr b.chr hero my, hero ") << name << " " << answer;
            // The menu, not the error screen.
            EXPECT_EQ(rowText(dialog.harness.screen(), 3, 2, 21), "->   File Management") << answer;
        }
    }
}

// Started in a home directory, "*" and a yes must not take everything there with the character files.
TEST(DeleteDialog, AStarDeletesTheCharacterFilesAndNothingElse) {
    // The star takes only the character file, while a name without a pattern deletes any file. The
    // last two patterns match nothing but the notes, which are no character file, so nothing is
    // deleted and the run fails.
    const struct {
        std::string name;
        std::string remains;
    } cases[] = {
        {"*", "bin dir notes.txt "},
        {"notes.txt", "bin dir hero "},
        {"n*", "bin dir hero notes.txt "},
        {"*.txt", "bin dir hero notes.txt "},
    };
    for (const auto& c : cases) {
        TemporaryDirectory directory;
        CurrentDirectory inside(directory.path());
        writeBytes("hero", exampleCharacterFile);
        writeBytes("notes.txt", "Shopping list\r\nbread, milk\r\n");
        // The length is given because the contents have zero bytes, where a plain string would
        // end. The literal is split after \x7f because the E that follows would be read as another
        // hexadecimal digit.
        writeBytes("bin", std::string("\x7f"
                                      "ELF\x02\x01\x01\0\0\0\x1a,\"\r\n",
                                      15));
        fs::create_directory("dir");
        ProgramHarness harness("4\n" + c.name + "\ny\n");
        EXPECT_FALSE(harness.run());
        EXPECT_EQ(directoryListing("."), c.remains) << c.name;
        const bool failed = rowText(harness.screen(), 10, 31, 48) == "Fatal System Error";
        // All four entries still being there and the error screen must go together: a pattern that
        // finds no character file counts as a failure, not as an empty success.
        EXPECT_EQ(failed, c.remains == "bin dir hero notes.txt ") << c.name << screenDump(harness.screen());
    }
}

TEST(DeleteDialog, YesForANameThatMatchesNothingShowsTheFatalErrorScreen) {
    // A plain name, a pattern and a path through a missing directory must all fail alike.
    for (const std::string name : {"nothing", "*.doc", "no/such/hero"}) {
        DeleteDialogRun dialog(name, "Y");
        EXPECT_FALSE(dialog.run());
        // No key is left for the restart prompt, so the last screen is the band itself.
        const Frame& frame = dialog.harness.screen();
        EXPECT_EQ(rowText(frame, 10, 31, 48), "Fatal System Error") << name << screenDump(frame);
        EXPECT_TRUE(rowHasColours(frame, 10, 1, 80, CellColours{15, 5}));
        // The dialog's rows stay above the band.
        EXPECT_EQ(rowText(frame, 7), fullRow(" Y/N? Y"));
        EXPECT_EQ(directoryListing("."), "a.chr b.chr hero my, hero ");
    }
}

} // namespace
} // namespace orvex
