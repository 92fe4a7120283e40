/*
 * Loads a character through menu choice 3 and checks the file prompt, the six pages with their
 * pauses, and what the user sees afterwards. The fixture writes the example file to a temporary
 * directory before each test. A test then scripts its key presses as one string, runs the program
 * on it and compares the resulting frames, tones or record with what is expected. The scripts stop
 * at a prompt, so run() returns false, which here is the normal outcome.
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

struct CharacterViewerTest : ::testing::Test {
    CharacterViewerTest() { testing::writeBytes(path, testing::exampleFile()); }

    // The frames at the six pauses, after `before` and menu choice 3 with the example file.
    std::vector<Frame> pauses(ProgramHarness& harness, std::size_t waitsBefore) {
        const auto& frames = harness.device.framesAtKeyWaits();
        // One frame is kept per key wait, so the number of keys already used is the index of the
        // next wait. The keys are those of the earlier input, "3" and Enter (2), the path, and its
        // Enter (1). With a path of 20 characters and nothing before it, the first pause is frame
        // 23. The caller must have scripted a bare Enter for each pause, otherwise the six frames
        // would not be consecutive.
        const std::size_t firstPause = waitsBefore + 2 + path.size() + 1;
        return {frames.begin() + static_cast<std::ptrdiff_t>(firstPause),
                frames.begin() + static_cast<std::ptrdiff_t>(firstPause + 6)};
    }

    // Must stay above path: members are initialised in declaration order, and path is built from
    // this directory.
    testing::TemporaryDirectory directory;
    std::string path = directory.file("hero");
};

TEST_F(CharacterViewerTest, AsksForTheFileBelowTheMenu) {
    ProgramHarness harness("3\n");
    EXPECT_FALSE(harness.run());
    EXPECT_EQ(rowText(harness.screen(), 14), fullRow("   File to load? ")) << screenDump(harness.screen());
    EXPECT_EQ(rowText(harness.screen(), 5, 1, 7), "Select:");
}

TEST_F(CharacterViewerTest, SixPagesWithTheirRowsHeadersAndColours) {
    ProgramHarness harness("3\n" + path + "\n" + std::string(6, '\n'));
    EXPECT_FALSE(harness.run());
    const std::vector<Frame> pages = pauses(harness, 0);
    for (int page = 1; page <= 6; ++page) {
        expectSectionPage(pages[static_cast<std::size_t>(page - 1)], page, exampleLoadedPage(page), "? ");
    }
    // Page 6 has the shorter header: the columns behind it keep the colours of the cleared row.
    EXPECT_TRUE(rowHasColours(pages[5], 3, 47, 50, CellColours{14, 1})) << screenDump(pages[5]);
    EXPECT_EQ(pages[0].border, 4);
}

TEST_F(CharacterViewerTest, AfterTheSixthPauseTheMenuComesBackWithoutAReset) {
    ProgramHarness harness("3\n" + path + "\n" + std::string(6, '\n'));
    EXPECT_FALSE(harness.run());
    const Frame& menu = harness.screen();
    EXPECT_EQ(rowText(menu, 3, 2, 35), "->   File Management              ") << screenDump(menu);
    // The tail of the page 6 header stays: no full reset cleared row 3.
    EXPECT_TRUE(rowHasColours(menu, 3, 36, 46, CellColours{15, 4}));
    EXPECT_EQ(rowText(menu, 5, 1, 7), "Select:");
    EXPECT_EQ(rowText(menu, 13, 1, 2), "? ");
    // Cue tones: menu, six pages, menu.
    EXPECT_EQ(harness.device.tones().size(), 16u);
}

TEST_F(CharacterViewerTest, FieldsTheFileDoesNotCarryShowWhatWasTypedEarlier) {
    std::vector<std::string> firstSection = testing::exampleAnswers(1);
    // Differs from the name in the file, so page 1 proves that loading replaces a field the file
    // does carry.
    firstSection[0] = "Someone Else";
    const std::string typedCharacter = "1\n" + testing::typed(firstSection) + testing::exampleKeys(2) +
                                       testing::exampleKeys(3) + testing::exampleKeys(4) +
                                       testing::exampleKeys(5) + testing::exampleKeys(6) + "n\n";
    ProgramHarness harness(typedCharacter + "3\n" + path + "\n" + std::string(6, '\n'));
    EXPECT_FALSE(harness.run());
    // Each typed key caused one wait, so the length of the typed input is also the offset of the
    // frames that follow it.
    const std::size_t waitsBefore = typedCharacter.size();
    const std::vector<Frame> pages = pauses(harness, waitsBefore);

    std::vector<std::string> pageOne = exampleLoadedPage(1);
    expectSectionPage(pages[0], 1, pageOne, "? ");
    std::vector<std::string> pageFour = exampleLoadedPage(4);
    // The sixth and seventh rows differ from a load into a fresh record: 12 and 16 were typed in
    // section 4 and survive the load.
    pageFour[5] = "Magic Spell:(12)       :  12 ";
    pageFour[6] = "Ritual:(16)            :  16 ";
    expectSectionPage(pages[3], 4, pageFour, "? ");
    expectSectionPage(pages[4], 5,
                      {"1 : Climbing, 60%", "2 : Swimming", "3 : ", "4 : Lore: Demons",
                       "5 : ", "6 : ", "7 : ", "8 : ", "9 : ", "10: ", "11: ", "12: Last skill"},
                      "? ");
    expectSectionPage(pages[5], 6,
                      {"1 : Bionic arm", "2 : ", "3 : ", "4 : ", "5 : ", "6 : ", "7 : ", "8 : ", "9 : ",
                       "10: ", "11: ", "12: Eye implant"},
                      "? ");
}

TEST_F(CharacterViewerTest, ALongTextWrapsAndPageOneScrollsFurther) {
    const std::string longName(100, 'A');
    std::string file = testing::exampleFile();
    // Keeps the character at offset 0 and swaps the next 14, the length of "Test Character", for
    // the long name.
    file.replace(1, 14, longName);
    testing::writeBytes(path, file);
    ProgramHarness harness("3\n" + path + "\n");
    EXPECT_FALSE(harness.run());
    const Frame& frame = harness.screen();
    // The name's first row has left the work area; the title bar and the header stay.
    EXPECT_EQ(rowText(frame, 1),
              "                        Orvex Character Manager v2.0                            ");
    EXPECT_EQ(rowText(frame, 3, 2, 39), testing::partOneHeader);
    // The label takes 19 columns, so 61 letters fit on the name's first row and 39 wrap to the
    // second. Two name rows, fifteen other fields and the pause need 18 rows, one more than rows 4
    // to 20 hold, which pushes the first name row out.
    EXPECT_EQ(rowText(frame, 4), fullRow(std::string(39, 'A'))) << screenDump(frame);
    EXPECT_EQ(rowText(frame, 5), fullRow("Occ/Rcc          : Scout"));
    EXPECT_EQ(rowText(frame, 19), fullRow("Disposition      : Cheerful"));
    EXPECT_EQ(rowText(frame, 20), fullRow("? "));
}

TEST_F(CharacterViewerTest, ARefusedPauseStaysOnThePage) {
    // The bare Enter leaves page 1; "next" is then typed at the pause of page 2, whose seven
    // fields fill rows 5 to 11.
    ProgramHarness harness("3\n" + path + "\n\nnext\n");
    EXPECT_FALSE(harness.run());
    const Frame& frame = harness.screen();
    EXPECT_EQ(rowText(frame, 12), fullRow("? next")) << screenDump(frame);
    EXPECT_EQ(rowText(frame, 14), fullRow("Redo from start"));
    EXPECT_EQ(rowText(frame, 15), fullRow("? "));
    EXPECT_EQ(rowText(frame, 5), fullRow("IQ :  11 "));
}

TEST_F(CharacterViewerTest, AMissingFileShowsNoPageAndEndsInTheErrorScreen) {
    ProgramHarness harness("3\n" + directory.file("missing") + "\n");
    harness.program.record.name = "Kept";
    EXPECT_FALSE(harness.run());
    EXPECT_EQ(rowText(harness.screen(), 10, 31, 48), "Fatal System Error") << screenDump(harness.screen());
    // The name set before the run is still there, so the failed load did not overwrite it.
    EXPECT_EQ(harness.program.record.name, "Kept");
    // Only the menu's cue pair sounded; a page would have added two more tones.
    EXPECT_EQ(harness.device.tones().size(), 2u);
}

} // namespace
} // namespace orvex
