/*
 * Drives the file editor from the main menu through its steps: file name, section menu, review of
 * the section, re-entry and save dialog. The fixture writes an example file into a temporary
 * directory, and the tests append keys to openEditor() to stop at the step they examine. Results
 * are read from the last screen, the record in memory or the bytes of the saved file. A run that
 * ends for lack of keys returns false, one in which the program itself ends returns true.
 */
#include "support/ExampleCharacterFlows.h"
#include "support/FlowFixtures.h"
#include "support/ProgramHarness.h"
#include "support/ScreenText.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using testing::CellColours;
using testing::exampleLoadedPage;
using testing::expectSectionPage;
using testing::fullRow;
using testing::ProgramHarness;
using testing::rowHasColours;
using testing::rowText;
using testing::screenDump;
using testing::typed;

constexpr std::string_view editorHeader = "->   File Editor                           ";
constexpr std::string_view changeQuestion = "Change these? [Y]/n? ";

// The order of the members matters: path is initialised from directory, so directory must be
// declared first. The constructor body runs after both and can write the file. GoogleTest builds a
// new fixture for each test, so changes to the file do not carry over.
struct SectionEditorTest : ::testing::Test {
    SectionEditorTest() { testing::writeBytes(path, testing::exampleFile("3")); }

    // Main menu choice 2 and the example file.
    std::string openEditor() const { return "2\n" + path + "\n"; }

    testing::TemporaryDirectory directory;
    std::string path = directory.file("hero");
};

TEST_F(SectionEditorTest, StartScreenAsksForTheFile) {
    ProgramHarness harness("2\n");
    EXPECT_FALSE(harness.run());
    const Frame& frame = harness.screen();
    EXPECT_EQ(rowText(frame, 3, 2, 44), editorHeader) << screenDump(frame);
    EXPECT_EQ(rowText(frame, 5), fullRow("   File to Edit? "));
    // Columns 1 to 17 are exactly the prompt with its leading and trailing blanks.
    EXPECT_TRUE(rowHasColours(frame, 5, 1, 17, CellColours{15, 1}));
    EXPECT_EQ(frame.border, 4);
}

TEST_F(SectionEditorTest, TheMenuStandsOverTheKeptFileNameRow) {
    ProgramHarness harness(openEditor());
    EXPECT_FALSE(harness.run());
    const Frame& frame = harness.screen();
    const char* const items[] = {
        "[1]    Occ/Rcc Part 1     ", "[2]    Occ/Rcc Part 2     ", "[3]    Hand-to-Hand Combat",
        "[4]    Saving Throws      ", "[5]    Skills             ", "[6]    Cybernetics/Bionics",
        "[7]    Exit               ",
    };
    // "Section to Edit: " is 17 characters long, like the prompt "   File to Edit? " before it, so
    // the path typed after that prompt can stay where it stands, from column 18.
    EXPECT_EQ(rowText(frame, 5), fullRow("Section to Edit: " + path)) << screenDump(frame);
    // The seven items fill rows 6 to 12, and each is padded to 26 characters, the width checked
    // for colours.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(rowText(frame, 6 + i), fullRow(items[i]));
        EXPECT_TRUE(rowHasColours(frame, 6 + i, 1, 26, CellColours{15, 1}));
    }
    EXPECT_EQ(rowText(frame, 13), fullRow("Select::>? "));
    EXPECT_EQ(frame.cursorRow, 13);
    // The prompt takes 11 columns, so the answer starts at column 12.
    EXPECT_EQ(frame.cursorColumn, 12);
}

TEST_F(SectionEditorTest, SevenGoesBackToTheMenuWithoutSavingOrAReset) {
    ProgramHarness harness(openEditor() + "7\n");
    EXPECT_FALSE(harness.run());
    const Frame& menu = harness.screen();
    // This header covers columns 2 to 35, while the editor's reached column 44; that leaves
    // columns 36 to 44 for the check below.
    EXPECT_EQ(rowText(menu, 3, 2, 35), "->   File Management              ") << screenDump(menu);
    // The editor header's tail is still there.
    EXPECT_TRUE(rowHasColours(menu, 3, 36, 44, CellColours{15, 4}));
    EXPECT_EQ(rowText(menu, 5, 1, 7), "Select:");
    // Cue tones: menu, editor, menu; no save dialog between.
    EXPECT_EQ(harness.device.tones().size(), 6u);
}

TEST_F(SectionEditorTest, AnyOtherChoiceEndsTheProgram) {
    // The empty answer counts as a choice too, and 1.5 is neither cut to section 1 nor rounded to
    // 2.
    for (const char* choice : {"0", "", "8", "1.5", "-1", "100"}) {
        ProgramHarness harness(openEditor() + choice + "\n");
        // Fatal on purpose: the exit code and the last screen mean something here only if the
        // program has ended.
        ASSERT_TRUE(harness.run()) << choice;
        EXPECT_EQ(harness.exitCode, 0);
        EXPECT_EQ(rowText(harness.screen(), 13), fullRow(std::string("Select::>? ") + choice));
    }
}

TEST_F(SectionEditorTest, ANonNumberChoiceIsAskedAgain) {
    ProgramHarness harness(openEditor() + "two\n");
    EXPECT_FALSE(harness.run());
    // The number prompt repeats itself below the first one on row 13 instead of ending the
    // program, which sets text apart from a number outside the menu.
    EXPECT_EQ(rowText(harness.screen(), 15), fullRow("Redo from start"));
    EXPECT_EQ(rowText(harness.screen(), 16), fullRow("Select::>? "));
}

TEST_F(SectionEditorTest, EachReviewScreenListsTheLoadedSection) {
    for (int section = 1; section <= 6; ++section) {
        // A new run per section, so a page cannot pass on text left by the one before it.
        ProgramHarness harness(openEditor() + std::to_string(section) + "\n");
        EXPECT_FALSE(harness.run());
        expectSectionPage(harness.screen(), section, exampleLoadedPage(section), changeQuestion);
    }
}

TEST_F(SectionEditorTest, OnlyExactlyNOrSmallNDeclines) {
    struct Case {
        const char* answer;
        bool declines;
    };
    // Blanks around the letter are ignored, but further letters are not: "no" and "nope" count as
    // yes, as does an empty answer.
    for (const Case& c : {Case{"n", true}, Case{"N", true}, Case{" n ", true}, Case{"no", false},
                          Case{"", false}, Case{"y", false}, Case{"Y", false}, Case{"nope", false}}) {
        // Section 3 serves as the example; the two outcomes differ by the screen that follows the
        // answer.
        ProgramHarness harness(openEditor() + "3\n" + c.answer + "\n");
        EXPECT_FALSE(harness.run());
        const Frame& frame = harness.screen();
        if (c.declines) {
            EXPECT_EQ(rowText(frame, 3, 2, 44), editorHeader) << c.answer << screenDump(frame);
            EXPECT_EQ(rowText(frame, 5), fullRow("   File to Edit? ")) << c.answer;
            // Row 6 held the first menu item, so an empty row shows that the menu was cleared
            // before the file is asked for again.
            EXPECT_EQ(rowText(frame, 6), fullRow("")) << c.answer;
        } else {
            EXPECT_EQ(rowText(frame, 3, 2, 40), testing::partTwoHeader) << c.answer << screenDump(frame);
            EXPECT_EQ(rowText(frame, 5), fullRow("HTH? ")) << c.answer;
        }
    }
}

TEST_F(SectionEditorTest, DecliningLoadsTheFileAgain) {
    const std::string other = directory.file("other");
    std::string file = testing::exampleFile();
    // If the example no longer held "Brawler", find would give npos and replace would throw, so
    // the test cannot go on with an unchanged file.
    file.replace(file.find("Brawler"), 7, "Karate");
    testing::writeBytes(other, file);
    // After "n" the keys name the second file and pick section 3 again; the review must show
    // Karate from that file, not Brawler from the first.
    ProgramHarness harness(openEditor() + "3\nn\n" + other + "\n3\n");
    EXPECT_FALSE(harness.run());
    std::vector<std::string> lines = exampleLoadedPage(3);
    lines[0] = "HTH           : Karate";
    expectSectionPage(harness.screen(), 3, lines, changeQuestion);
}

TEST_F(SectionEditorTest, ReenteringASectionGoesOnToTheSaveDialogAndSavesTheChange) {
    const std::string saved = directory.file("saved");
    const std::string newSection =
        typed({"Karate", "5", "2", "3", "4", "5", "6", "7", "8", "9", "10", "-11"});
    // The empty line after the 3 accepts the default yes, which leads straight to the prompts of
    // the section.
    ProgramHarness harness(openEditor() + "3\n\n" + newSection + typed({"y", saved}));
    EXPECT_FALSE(harness.run());
    // The expected bytes are written out in full to show that fields outside the section come
    // through unchanged. The loaded file brings no skills or cybernetics and none were typed, so
    // the second line holds zeros and empty texts.
    EXPECT_EQ(
        testing::fileBytes(saved),
        "\"Test Character\",\"Scout\",\"Good\",28,36,0,2,950,19,0,\"F\",62.5,\"170 cm\",\"North\",\"Second\","
        "\"Cheerful\",11,14,10,16,18,13,22,5,\"Karate\",2,3,4,5,6,7,8,9,10,-11,2,2,1,0,0,3\r\n"
        "0,0,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
        "\"\",\"\",\"\",\"\",\"\"\r\n");
    EXPECT_EQ(rowText(harness.screen(), 5, 1, 7), "Select:") << screenDump(harness.screen());
}

TEST_F(SectionEditorTest, ReenteringOneSectionOfASavedCharacterKeepsItsSkillsAndCybernetics) {
    testing::writeBytes(path, testing::exampleSavedFile("3"));
    const std::string saved = directory.file("saved");
    ProgramHarness harness(openEditor() + "2\n\n" + typed({"1", "2", "3", "4", "5", "6", "7"}) +
                           typed({"y", saved}));
    EXPECT_FALSE(harness.run());
    std::string expected = testing::exampleSavedFile("3");
    // The 20 characters replaced are the seven numbers of section 2 with their commas. The rest of
    // the expected file stays as it was, so a lost skill or a changed number elsewhere fails the
    // comparison.
    expected.replace(expected.find("11,14,10,16,18,13,22"), 20, "1,2,3,4,5,6,7");
    EXPECT_EQ(testing::fileBytes(saved), expected);
}

TEST_F(SectionEditorTest, DecliningToSaveKeepsTheChangeOnlyInMemory) {
    // "yes" is accepted because it is not a lone n; the last "n" answers the save dialog.
    ProgramHarness harness(openEditor() + "2\nyes\n" + typed({"1", "2", "3", "4", "5", "6", "7"}) + "n\n");
    EXPECT_FALSE(harness.run());
    // The first and the last of the seven answers stand for the section; the file on disk must
    // still hold its old bytes.
    EXPECT_EQ(harness.program.record.iq, 1);
    EXPECT_EQ(harness.program.record.spd, 7);
    EXPECT_EQ(testing::fileBytes(path), testing::exampleFile("3"));
    EXPECT_EQ(rowText(harness.screen(), 5, 1, 7), "Select:");
}

TEST_F(SectionEditorTest, TheReviewAfterALoadShowsSkillsTypedEarlierInTheRun) {
    // The typed character is not saved, so its skills live in the record alone. The file loaded
    // next has none of its own and leaves them in place, which is why section 5 lists them.
    ProgramHarness harness("1\n" + testing::exampleKeysForAllSections() + "n\n" + openEditor() + "5\n");
    EXPECT_FALSE(harness.run());
    expectSectionPage(harness.screen(), 5,
                      {"1 : Climbing, 60%", "2 : Swimming", "3 : ", "4 : Lore: Demons",
                       "5 : ", "6 : ", "7 : ", "8 : ", "9 : ", "10: ", "11: ", "12: Last skill"},
                      changeQuestion);
}

TEST_F(SectionEditorTest, AFileThatCannotBeReadEndsInTheErrorScreen) {
    ProgramHarness harness("2\n" + directory.file("missing") + "\n");
    // False, not true: the error screen waits for a key rather than ending the program.
    EXPECT_FALSE(harness.run());
    EXPECT_EQ(rowText(harness.screen(), 10, 31, 48), "Fatal System Error") << screenDump(harness.screen());
}

} // namespace
} // namespace orvex
