/*
 * Checks the file's second line, with two numbers and 24 texts, and the test that tells a
 * character file by its first line. readCharacterItems is lenient with the first line but strict
 * with the second, which it takes whole or not at all; a bad one raises no error and leaves its
 * fields alone. The tests put the second line of fullCharacter, intact or altered, behind the
 * example's first line. They then expect either fullCharacter or the example with the old
 * second-line fields.
 */
#include "character/CharacterItems.h"
#include "support/CharacterItemBytes.h"
#include "support/ExampleCharacter.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvex {
namespace {

using testing::exampleCharacter;
using testing::exampleCharacterFile;
using testing::exampleCharacterLine;
using testing::exampleItems;
using testing::exampleKeepingSecondLineFields;
using testing::exampleWithItem;
using testing::filledRecord;
using testing::joined;
using testing::readBytes;

TEST(SecondLine, TableHoldsMagicSpellRitualSkillsAndCybernetics) {
    std::string kinds;
    for (const FieldReference& item : secondLineItems) {
        kinds += item.kind() == FieldKind::Text ? 'T' : 'N';
    }
    EXPECT_EQ(kinds, "NN" + std::string(24, 'T'));
    CharacterRecord record;
    EXPECT_EQ(&secondLineItems[0].number(record), &record.saveMagicSpell);
    EXPECT_EQ(&secondLineItems[1].number(record), &record.saveRitual);
    // lineCount is 12, so skills take entries 2 to 13 and cybernetics 14 to 25. The 14 here and
    // the 24 above both follow from it and must change with it.
    for (std::size_t line = 0; line < CharacterRecord::lineCount; ++line) {
        EXPECT_EQ(&secondLineItems[2 + line].text(record), &record.skills[line]) << line;
        EXPECT_EQ(&secondLineItems[14 + line].text(record), &record.cybernetics[line]) << line;
    }
}

TEST(SecondLine, QuotesAndEndMarksAreWrittenSoItReadsBack) {
    CharacterRecord record = exampleCharacter();
    record.skills[3] = "Lore: \"Demons\"";
    record.cybernetics[0] = "arm\x1a";
    const std::string content = characterFileContent(record);
    // The commas on both sides show that the text is still a single item after its inner quotes
    // were replaced.
    EXPECT_NE(content.find(",\"Lore: 'Demons'\","), std::string::npos);
    const CharacterRecord back = readBytes(content, CharacterRecord{});
    EXPECT_EQ(back.skills[3], "Lore: 'Demons'");
    EXPECT_EQ(back.cybernetics[0], "arm ");
}

// Every field of the record, none of them what filledRecord holds.
CharacterRecord fullCharacter() {
    CharacterRecord record = exampleCharacter();
    record.saveMagicSpell = 12;
    record.saveRitual = -4.5f;
    // The comma in each skill and the outer blanks of each implant survive only inside quotes:
    // bare, "Skill, 1" would split into two items and " Implant 1 " would lose its blanks.
    for (std::size_t line = 0; line < CharacterRecord::lineCount; ++line) {
        record.skills[line] = "Skill, " + std::to_string(line + 1);
        record.cybernetics[line] = " Implant " + std::to_string(line + 1) + " ";
    }
    return record;
}

TEST(SecondLine, AWholeSecondLineIsRead) {
    const CharacterRecord full = fullCharacter();
    const std::string second = secondCharacterLine(full);
    // The 30 characters are 8 for the two numbers with their commas and 11 for each quoted skill
    // with its comma. The first 8 are also what the case with blanks cuts off and replaces.
    EXPECT_EQ(second.substr(0, 30), "12,-4.5,\"Skill, 1\",\"Skill, 2\",");
    EXPECT_EQ(second.substr(second.size() - 17), ",\" Implant 12 \"\r\n");
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"as written", exampleCharacterLine + second},
        {"with more lines behind it", exampleCharacterLine + second + "more\r\n"},
        {"with blanks around its items", exampleCharacterLine + " 12 , -4.5 ," + second.substr(8)},
        {"behind a first line of one item per line", joined(exampleItems(), "\r\n") + "\r\n" + second},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(testing::recordDifferences(readBytes(c.bytes), full), "") << c.what;
    }
}

TEST(SecondLine, AOneLineFileLeavesItsFieldsAsTheyWere) {
    // As a second line read before left them.
    const std::string full = characterFileContent(fullCharacter());
    // The same record is read into twice. A caller who wants no skills left over from an earlier
    // file must therefore start from a fresh record.
    CharacterRecord record = readBytes(full);
    ByteSource oneLine(exampleCharacterLine);
    readCharacterItems(record, oneLine);
    CharacterRecord expected = fullCharacter();
    expected.name = exampleCharacter().name;
    EXPECT_EQ(testing::recordDifferences(record, expected), "");
    EXPECT_EQ(record.skills[11], "Skill, 12");
}

TEST(SecondLine, CutAnywhereItIsNotReadAndTheFirstLineIs) {
    const std::string second = secondCharacterLine(fullCharacter());
    // The last round, with cut equal to the size, is the whole line. One byte less lacks just the
    // final LF, and even then none of the 26 items may reach the record.
    for (std::size_t cut = 0; cut <= second.size(); ++cut) {
        const std::string bytes = exampleCharacterLine + second.substr(0, cut);
        CharacterRecord record = filledRecord();
        ByteSource source(bytes);
        ASSERT_NO_THROW(readCharacterItems(record, source)) << cut;
        const CharacterRecord expected =
            cut == second.size() ? fullCharacter() : exampleKeepingSecondLineFields();
        EXPECT_EQ(testing::recordDifferences(record, expected), "") << "cut at " << cut;
    }
}

TEST(SecondLine, NotAsWrittenItIsNotRead) {
    const std::string second = secondCharacterLine(fullCharacter());
    // The first line without its CR LF, so that the last two cases can end it in another way.
    const std::string firstLine = exampleCharacterLine.substr(0, exampleCharacterLine.size() - 2);
    // Spelt out by hand rather than taken from the writer. The first case, the only one to be
    // read, proves that these items match fullCharacter, so the other cases fail for their one
    // change alone.
    std::vector<std::string> items = {"12", "-4.5"};
    for (std::size_t line = 1; line <= CharacterRecord::lineCount; ++line) {
        items.push_back("\"Skill, " + std::to_string(line) + "\"");
    }
    for (std::size_t line = 1; line <= CharacterRecord::lineCount; ++line) {
        items.push_back("\" Implant " + std::to_string(line) + " \"");
    }
    // The file with item `number` (1 to 26) of the second line replaced by raw bytes.
    auto withItem = [&](std::size_t number, const std::string& raw) {
        // Changes a copy, so each case starts from the intact items.
        std::vector<std::string> changed = items;
        changed.at(number - 1) = raw;
        return exampleCharacterLine + joined(changed, ",") + "\r\n";
    };
    // Much of this would pass on the first line, where "12abc" reads as 12 and bare text is
    // allowed. Here numbers must be complete, texts quoted, the count exactly 26 and the end CR
    // LF. The line must also begin right behind the first line's own CR LF. Cutting at the last
    // comma drops just item 26, as " Implant 12 " holds no comma.
    const struct {
        const char* what;
        std::string bytes;
        bool isRead = false;
    } cases[] = {
        {"the line as written", withItem(3, "\"Skill, 1\""), true},
        {"a word for a number", withItem(1, "abc")},
        {"a number with more behind it", withItem(2, "12abc")},
        {"an empty number", withItem(2, "")},
        {"a number beyond single precision", withItem(1, "1e39")},
        {"a text without quotes", withItem(3, "Climbing")},
        {"a text with its closing quote missing", withItem(26, "\"Implant")},
        {"25 items", exampleCharacterLine + second.substr(0, second.rfind(',')) + "\r\n"},
        {"27 items", exampleCharacterLine + second.substr(0, second.size() - 2) + ",\"x\"\r\n"},
        {"an LF alone at its end", exampleCharacterLine + second.substr(0, second.size() - 2) + "\n"},
        {"an end mark before its line end",
         exampleCharacterLine + second.substr(0, second.size() - 2) + "\x1a\r\n"},
        {"an empty line before it", exampleCharacterLine + "\r\n" + second},
        {"a first line ended by a comma", firstLine + "," + second},
        {"a first line ended by a CR alone", firstLine + "\r" + second},
    };
    for (const auto& c : cases) {
        CharacterRecord record = filledRecord();
        ByteSource source(c.bytes);
        ASSERT_NO_THROW(readCharacterItems(record, source)) << c.what;
        const CharacterRecord expected = c.isRead ? fullCharacter() : exampleKeepingSecondLineFields();
        EXPECT_EQ(testing::recordDifferences(record, expected), "") << c.what;
    }
}

TEST(CharacterLine, OnlyAFirstLineAsTheWriterWritesItCounts) {
    const std::vector<std::string> items = exampleItems();
    // Without its quotes the line still has its commas and numbers, so only the missing quotes can
    // rule it out.
    std::string bare = joined(items, ",");
    std::erase(bare, '"');
    std::string prose;
    // Sixty commas make more than 41 items, so the prose is not turned away for being too short.
    for (int word = 0; word < 60; ++word) {
        prose += "word, ";
    }
    // Several layouts that readCharacterItems accepts are refused here: one item per line, bare
    // texts, a missing line end, surplus items. Blanks around commas are allowed, and bytes behind
    // the line do not matter. The literal with \x7f is split because the E of ELF would otherwise
    // be taken as a further hex digit.
    const struct {
        const char* what;
        std::string bytes;
        bool isCharacterLine;
    } cases[] = {
        {"the example line", exampleCharacterLine, true},
        {"the example file", exampleCharacterFile, true},
        {"behind it anything",
         exampleCharacterLine + "\x7f"
                                "ELF\x1a",
         true},
        {"blanks around the commas", joined(items, " , ") + " \r\n", true},
        {"the empty record", characterFileLine(CharacterRecord{}), true},
        {"one item per line", joined(items, "\r\n") + "\r\n", false},
        {"texts without quotes", bare + "\r\n", false},
        {"no line end", joined(items, ","), false},
        {"an LF alone", joined(items, ",") + "\n", false},
        {"40 items", exampleCharacterLine.substr(0, exampleCharacterLine.rfind(',')) + "\r\n", false},
        {"42 items", joined(items, ",") + ",0\r\n", false},
        {"a word for a number", exampleWithItem(4, "many"), false},
        {"a number for a text", exampleWithItem(1, "7"), false},
        {"a line of prose", prose + "\r\n", false},
        {"41 lines of a letter", joined(std::vector<std::string>(41, "Dear Sir, yours"), "\r\n") + "\r\n",
         false},
        {"nothing", "", false},
    };
    for (const auto& c : cases) {
        ByteSource source(c.bytes);
        EXPECT_EQ(beginsWithCharacterLine(source), c.isCharacterLine) << c.what;
    }
}

} // namespace
} // namespace orvex
