#include "support/ExampleCharacterFlows.h"
#include "support/FlowFixtures.h"
#include "support/ProgramHarness.h"
#include "support/ScreenText.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using testing::fullRow;
using testing::ProgramHarness;
using testing::rowText;
using testing::screenDump;
using testing::typed;

TEST(NewCharacter, EnterAtEveryPromptEmptiesAll66FieldsAndReachesTheSaveDialog) {
    const std::size_t fieldCount = 66;
    // A first character of sevens, not saved, then a second one of empty answers.
    std::string keys = "1\n";
    // The sevens leave old values behind, so an empty answer that kept the former value would show
    // up in the second round.
    for (std::size_t i = 0; i < fieldCount; ++i) {
        keys += "7\n";
    }
    keys += "n\n1\n" + std::string(fieldCount, '\n');
    ProgramHarness harness(keys);
    // Set before the run because no prompt asks for it; the comparison below then shows that
    // starting a new character twice leaves it at 5.
    harness.program.record.spareNumber = 5;
    EXPECT_FALSE(harness.run());

    CharacterRecord expected;
    expected.spareNumber = 5;
    EXPECT_EQ(harness.program.record, expected);
    EXPECT_EQ(rowText(harness.screen(), 5), fullRow("   Save this file? [Y]/N? "))
        << screenDump(harness.screen());
}

TEST(NewCharacter, AFullCharacterIsSavedByteForByte) {
    testing::TemporaryDirectory directory;
    const std::string path = directory.file("hero");
    ProgramHarness harness("1\n" + testing::exampleKeysForAllSections() + typed({"y", path}));
    EXPECT_FALSE(harness.run());
    EXPECT_EQ(testing::fileBytes(path), testing::exampleSavedFile());
    EXPECT_EQ(rowText(harness.screen(), 5, 1, 7), "Select:") << screenDump(harness.screen());
}

TEST(NewCharacter, ANewCharacterKeepsTheSpareNumberOfAFileReadBefore) {
    testing::TemporaryDirectory directory;
    const std::string loaded = directory.file("loaded");
    const std::string saved = directory.file("saved");
    testing::writeBytes(loaded, testing::exampleFile("3.5"));
    // View the file (six pauses), then type a new character and save it.
    ProgramHarness harness("3\n" + loaded + "\n" + std::string(6, '\n') + "1\n" +
                           testing::exampleKeysForAllSections() + typed({"y", saved}));
    EXPECT_FALSE(harness.run());
    // The 3.5 can come from the viewed file alone, since the typed keys are the same as in the
    // test above.
    EXPECT_EQ(testing::fileBytes(saved), testing::exampleSavedFile("3.5"));
}

// What the page asks before it is left by: each entry and edit, until the menu is back.
TEST(NewCharacter, AnswersNotYetSavedAreToldUntilTheMenuIsBack) {
    testing::TemporaryDirectory directory;
    const std::string path = directory.file("hero");
    // A new character saved, an edit of its first section not saved, then the menu's exit.
    ProgramHarness harness("1\n" + testing::exampleKeysForAllSections() + typed({"y", path}) + "2\n" + path +
                           "\n1\ny\n" + testing::exampleKeys(1) + "n\n");
    std::vector<bool> told;
    harness.program.unsavedWork = [&](bool unsaved) {
        if (told.empty() || told.back() != unsaved) {
            told.push_back(unsaved);
        }
    };
    EXPECT_FALSE(harness.run());
    EXPECT_EQ(told, (std::vector<bool>{false, true, false, true, false}));
}

} // namespace
} // namespace orvex
