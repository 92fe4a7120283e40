#include "character/CharacterItems.h"
#include "ExampleCharacter.h"
#include "console/Errors.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvex {
namespace {

using testing::exampleCharacter;
using testing::exampleCharacterFile;
using testing::exampleCharacterLine;

// A record whose every stored field holds a value no test file gives it.
CharacterRecord filledRecord() {
    CharacterRecord record;
    for (const FieldReference& item : characterItems) {
        if (item.kind() == FieldKind::Text) {
            item.text(record) = "old";
        } else {
            item.number(record) = 99;
        }
    }
    record.saveMagicSpell = 12;
    record.saveRitual = 16;
    record.skills[0] = "Climbing";
    record.cybernetics[11] = "Bionic arm";
    return record;
}

CharacterRecord readBytes(const std::string& bytes, CharacterRecord record = filledRecord()) {
    ByteSource source(bytes);
    readCharacterItems(record, source);
    return record;
}

// The example's items, each as the file writes it.
std::vector<std::string> exampleItems() {
    std::vector<std::string> items;
    std::string line = exampleCharacterLine.substr(0, exampleCharacterLine.size() - 2);
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1) {
        items.push_back(line.substr(start, comma - start));
    }
    items.push_back(line.substr(start));
    return items;
}

std::string joined(const std::vector<std::string>& items, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i > 0 ? separator : "") + items[i];
    }
    return text;
}

// The example with item `number` (1 to 41) replaced by raw bytes.
std::string exampleWithItem(std::size_t number, const std::string& raw) {
    std::vector<std::string> items = exampleItems();
    items.at(number - 1) = raw;
    return joined(items, ",") + "\r\n";
}

CharacterRecord exampleKeepingUnstoredFields() {
    CharacterRecord expected = exampleCharacter();
    const CharacterRecord old = filledRecord();
    expected.saveMagicSpell = old.saveMagicSpell;
    expected.saveRitual = old.saveRitual;
    expected.skills = old.skills;
    expected.cybernetics = old.cybernetics;
    return expected;
}

TEST(CharacterItems, TableHoldsNineTextsAndThirtyTwoNumbersInFileOrder) {
    std::string kinds;
    for (const FieldReference& item : characterItems) {
        kinds += item.kind() == FieldKind::Text ? 'T' : 'N';
    }
    EXPECT_EQ(kinds, "TTTNNNNNNNTNTTTTNNNNNNNNTNNNNNNNNNNNNNNNN");
    CharacterRecord record;
    EXPECT_EQ(&characterItems[23].number(record), &record.attacks);
    EXPECT_EQ(&characterItems[24].text(record), &record.hth);
    EXPECT_EQ(&characterItems[40].number(record), &record.spareNumber);
}

TEST(CharacterItems, SecondLineTableHoldsMagicSpellRitualSkillsAndCybernetics) {
    std::string kinds;
    for (const FieldReference& item : secondLineItems) {
        kinds += item.kind() == FieldKind::Text ? 'T' : 'N';
    }
    EXPECT_EQ(kinds, "NN" + std::string(24, 'T'));
    CharacterRecord record;
    EXPECT_EQ(&secondLineItems[0].number(record), &record.saveMagicSpell);
    EXPECT_EQ(&secondLineItems[1].number(record), &record.saveRitual);
    for (std::size_t line = 0; line < CharacterRecord::lineCount; ++line) {
        EXPECT_EQ(&secondLineItems[2 + line].text(record), &record.skills[line]) << line;
        EXPECT_EQ(&secondLineItems[14 + line].text(record), &record.cybernetics[line]) << line;
    }
}

TEST(CharacterItems, ExampleLineWrittenByteForByteAndReadBack) {
    EXPECT_EQ(characterLine(exampleCharacter()), exampleCharacterLine);
    EXPECT_EQ(characterFileContent(exampleCharacter()), exampleCharacterFile);
    EXPECT_EQ(testing::recordDifferences(readBytes(exampleCharacterLine), exampleKeepingUnstoredFields()),
              "");
}

TEST(CharacterItems, EmptyRecordGivesNineEmptyTextsAndThirtyTwoZeros) {
    const std::string line = characterLine(CharacterRecord{});
    EXPECT_EQ(line, "\"\",\"\",\"\",0,0,0,0,0,0,0,\"\",0,\"\",\"\",\"\",\"\",0,0,0,0,0,0,0,0,\"\","
                    "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
    CharacterRecord expected = filledRecord();
    for (const FieldReference& item : characterItems) {
        if (item.kind() == FieldKind::Text) {
            item.text(expected).clear();
        } else {
            item.number(expected) = 0;
        }
    }
    EXPECT_EQ(testing::recordDifferences(readBytes(line), expected), "");
}

TEST(CharacterItems, RoundTripOfBothLinesKeepsTextsExactlyAndNumbersToSevenDigits) {
    CharacterRecord record;
    const std::vector<std::string> texts = {"  leading",           "trailing  ", " a, b ,c ", "\t tab",
                                            "line\r\nbreak",       "",           ",",         "x\x82\xe9\xff",
                                            std::string(300, 'w'), "\r\n",       "  "};
    const std::vector<float> numbers = {0.1f,     -0.25f,        1234567, 9999999, 0.0000001f, 1.5e-20f,
                                        -3.4e38f, 1.175494e-38f, 62.5f,   0.01f,   -1,         1e7f};
    std::size_t text = 0;
    std::size_t number = 0;
    auto fill = [&](const auto& items) {
        for (const FieldReference& item : items) {
            if (item.kind() == FieldKind::Text) {
                item.text(record) = texts[text++ % texts.size()];
            } else {
                item.number(record) = numbers[number++ % numbers.size()];
            }
        }
    };
    fill(characterItems);
    fill(secondLineItems);
    CharacterRecord back = readBytes(characterFileContent(record), CharacterRecord{});
    EXPECT_EQ(testing::recordDifferences(back, record), "");

    // More digits than a file keeps: the nearest value with seven.
    record.hitPoints = 123456789.0f;
    record.saveRitual = 123456789.0f;
    back = readBytes(characterFileContent(record), CharacterRecord{});
    EXPECT_EQ(back.hitPoints, 123456800.0f);
    EXPECT_EQ(back.saveRitual, 123456800.0f);
}

TEST(CharacterItems, QuotesAndEndMarksInTextsAreWrittenSoTheLineReadsBack) {
    CharacterRecord record = exampleCharacter();
    record.height = "5'10\"";
    record.name = "\"Quoted\" \x1a name";
    const CharacterRecord unchanged = record;
    const std::string line = characterLine(record);
    EXPECT_EQ(record, unchanged);
    EXPECT_EQ(line.substr(0, 17), "\"'Quoted'   name\"");
    EXPECT_NE(line.find(",\"5'10'\","), std::string::npos);

    CharacterRecord expected = record;
    expected.name = "'Quoted'   name";
    expected.height = "5'10'";
    EXPECT_EQ(testing::recordDifferences(readBytes(line, CharacterRecord{}), expected), "");
}

TEST(CharacterItems, QuotesAndEndMarksInTheSecondLineAreWrittenSoItReadsBack) {
    CharacterRecord record = exampleCharacter();
    record.skills[3] = "Lore: \"Demons\"";
    record.cybernetics[0] = "arm\x1a";
    const std::string content = characterFileContent(record);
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
    for (std::size_t line = 0; line < CharacterRecord::lineCount; ++line) {
        record.skills[line] = "Skill, " + std::to_string(line + 1);
        record.cybernetics[line] = " Implant " + std::to_string(line + 1) + " ";
    }
    return record;
}

TEST(CharacterItems, AWholeSecondLineIsRead) {
    const CharacterRecord full = fullCharacter();
    const std::string second = secondCharacterLine(full);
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

TEST(CharacterItems, AOneLineFileLeavesTheSecondLineFieldsAsTheyWere) {
    // As a second line read before left them.
    const std::string full = characterFileContent(fullCharacter());
    CharacterRecord record = readBytes(full);
    ByteSource oneLine(exampleCharacterLine);
    readCharacterItems(record, oneLine);
    CharacterRecord expected = fullCharacter();
    expected.name = exampleCharacter().name;
    EXPECT_EQ(testing::recordDifferences(record, expected), "");
    EXPECT_EQ(record.skills[11], "Skill, 12");
}

TEST(CharacterItems, ASecondLineCutAnywhereIsNotReadAndTheFirstLineIs) {
    const std::string second = secondCharacterLine(fullCharacter());
    for (std::size_t cut = 0; cut <= second.size(); ++cut) {
        const std::string bytes = exampleCharacterLine + second.substr(0, cut);
        CharacterRecord record = filledRecord();
        ByteSource source(bytes);
        ASSERT_NO_THROW(readCharacterItems(record, source)) << cut;
        const CharacterRecord expected =
            cut == second.size() ? fullCharacter() : exampleKeepingUnstoredFields();
        EXPECT_EQ(testing::recordDifferences(record, expected), "") << "cut at " << cut;
    }
}

TEST(CharacterItems, ASecondLineThatIsNotAsWrittenIsNotRead) {
    const std::string second = secondCharacterLine(fullCharacter());
    const std::string firstLine = exampleCharacterLine.substr(0, exampleCharacterLine.size() - 2);
    std::vector<std::string> items = {"12", "-4.5"};
    for (std::size_t line = 1; line <= CharacterRecord::lineCount; ++line) {
        items.push_back("\"Skill, " + std::to_string(line) + "\"");
    }
    for (std::size_t line = 1; line <= CharacterRecord::lineCount; ++line) {
        items.push_back("\" Implant " + std::to_string(line) + " \"");
    }
    // The file with item `number` (1 to 26) of the second line replaced by raw bytes.
    auto withItem = [&](std::size_t number, const std::string& raw) {
        std::vector<std::string> changed = items;
        changed.at(number - 1) = raw;
        return exampleCharacterLine + joined(changed, ",") + "\r\n";
    };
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
        const CharacterRecord expected = c.isRead ? fullCharacter() : exampleKeepingUnstoredFields();
        EXPECT_EQ(testing::recordDifferences(record, expected), "") << c.what;
    }
}

TEST(CharacterItems, OnlyAFirstLineAsTheWriterWritesItIsACharacterLine) {
    const std::vector<std::string> items = exampleItems();
    std::string bare = joined(items, ",");
    std::erase(bare, '"');
    std::string prose;
    for (int word = 0; word < 60; ++word) {
        prose += "word, ";
    }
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
        {"the empty record", characterLine(CharacterRecord{}), true},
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

TEST(CharacterItems, LayoutsThatReadTheSameAsTheExample) {
    const std::vector<std::string> items = exampleItems();
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a blank after every comma", joined(items, ", ") + "\r\n"},
        {"blanks around every comma", "  " + joined(items, "  ,  ") + "  \r\n"},
        {"one item per line", joined(items, "\r\n") + "\r\n"},
        {"no line end", joined(items, ",")},
        {"more text behind item 41", exampleCharacterLine + "\"next\",1,2\r\nmore lines\r\n"},
        {"more items on the line", joined(items, ",") + ",7,8,\"x\"\r\n"},
        {"an end mark behind the line", exampleCharacterLine + "\x1a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(testing::recordDifferences(readBytes(c.bytes), exampleKeepingUnstoredFields()), "")
            << c.what;
    }
}

TEST(CharacterItems, TextItemRules) {
    const struct {
        const char* what;
        std::string raw;
        std::string text;
    } cases[] = {
        {"quoted text runs over commas and line ends", "\"a, b\r\nc\"", "a, b\r\nc"},
        {"quoted text keeps blanks and tabs", "\" \tx \"", " \tx "},
        {"bare text", "Scout", "Scout"},
        {"bare text loses blanks and tabs before and blanks after", "  \t x y  ", "x y"},
        {"a tab at the end of bare text stays", "ab\t", "ab\t"},
        {"LF inside bare text is dropped", "ab\ncd", "abcd"},
        {"so is a CR right behind the LF", "ab\n\rcd", "abcd"},
        {"a quote inside bare text is a character", "5'10\"", "5'10\""},
        {"empty bare item", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readBytes(exampleWithItem(2, c.raw)).occRcc, c.text) << c.what;
    }
}

TEST(CharacterItems, AfterAClosingQuoteTheRestStartsTheNextItem) {
    // "Sc"out: item 2 is Sc, item 3 begins at out and runs to the comma.
    const CharacterRecord record = readBytes(exampleWithItem(2, "\"Sc\"out"));
    EXPECT_EQ(record.occRcc, "Sc");
    EXPECT_EQ(record.alignment, "out");
    EXPECT_EQ(record.hitPoints, 0); // "Good" read as a number
}

TEST(CharacterItems, AnEmptyLineIsOneEmptyItem) {
    std::vector<std::string> items = exampleItems();
    items[0] = "";
    items[3] = "";
    const CharacterRecord record = readBytes(joined(items, "\r\n") + "\r\n");
    EXPECT_EQ(record.name, "");
    EXPECT_EQ(record.hitPoints, 0);
    EXPECT_EQ(record.spareNumber, 0);
    EXPECT_EQ(record.hth, "Brawler");
}

TEST(CharacterItems, NumberRule) {
    const struct {
        std::string raw;
        float value;
    } cases[] = {
        {"12abc", 12},  {"abc", 0},   {"  -7  ", -7},    {"", 0},      {"+3.25", 3.25f},
        {"1e3", 1000},  {"1D2", 100}, {"2.5E-1", 0.25f}, {".5", 0.5f}, {"-.25", -0.25f},
        {"\n\n42", 42}, {"\t8", 8},   {"\n\r9", 9},      {"1\n2", 1},  {"\"5\"", 0},
        {"7.", 7},      {"1e", 1},    {"0.1", 0.1f},     {"1e-60", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readBytes(exampleWithItem(4, c.raw)).hitPoints, c.value) << c.raw;
    }
}

TEST(CharacterItems, ABlankEndsANumberItemAndTheRestIsTheNextItem) {
    const CharacterRecord record = readBytes(exampleWithItem(4, "12 34"));
    EXPECT_EQ(record.hitPoints, 12);
    EXPECT_EQ(record.sdc, 34);
    EXPECT_EQ(record.mdc, 36);
}

TEST(CharacterItems, EndMarkInsideAnItemEndsIt) {
    CharacterRecord record = filledRecord();
    const std::string bytes = exampleWithItem(2, "\"Sco\x1aut\"");
    ByteSource source(bytes);
    EXPECT_THROW(readCharacterItems(record, source), RuntimeError);
    EXPECT_EQ(record.name, "Test Character");
    EXPECT_EQ(record.occRcc, "Sco");
    EXPECT_EQ(record.alignment, "old");
}

TEST(CharacterItems, TheEndInsideQuotesEndsTheTextThenTheNextItemFails) {
    CharacterRecord record = filledRecord();
    ByteSource source(std::string_view("\"Test Character\",\"Sc"));
    EXPECT_THROW(readCharacterItems(record, source), RuntimeError);
    EXPECT_EQ(record.name, "Test Character");
    EXPECT_EQ(record.occRcc, "Sc");
    EXPECT_EQ(record.alignment, "old");
}

TEST(CharacterItems, FailuresLeaveTheFieldsReadSoFar) {
    const std::string example = exampleCharacterLine;
    std::vector<std::string> items = exampleItems();
    items.pop_back();
    const std::string forty = joined(items, ",");
    const struct {
        const char* what;
        std::string bytes;
        std::size_t itemsRead;
    } cases[] = {
        {"empty file", "", 0},
        {"only blanks", "    ", 0},
        {"end mark first", "\x1a\"Test Character\"", 0},
        {"forty items and a line end", forty + "\r\n", 40},
        {"forty items and a comma", forty + ",", 40},
        {"forty items and blanks", forty + ",   ", 40},
        {"cut behind item 2's closing quote", example.substr(0, 24), 2},
        {"cut behind item 3's comma", example.substr(0, 32), 3},
        {"end mark before item 12",
         example.substr(0, example.find("62.5")) + "\x1a" + example.substr(example.find("62.5")), 11},
        {"number beyond single precision", exampleWithItem(5, "1e39"), 4},
        {"negative number beyond single precision", exampleWithItem(5, "-4e38"), 4},
        {"long number beyond single precision", exampleWithItem(5, std::string(60, '9')), 4},
    };
    const CharacterRecord full = exampleCharacter();
    for (const auto& c : cases) {
        CharacterRecord record = filledRecord();
        ByteSource source(c.bytes);
        EXPECT_THROW(readCharacterItems(record, source), RuntimeError) << c.what;
        CharacterRecord expected = filledRecord();
        for (std::size_t i = 0; i < c.itemsRead; ++i) {
            const FieldReference& item = characterItems[i];
            if (item.kind() == FieldKind::Text) {
                item.text(expected) = item.text(full);
            } else {
                item.number(expected) = item.number(full);
            }
        }
        EXPECT_EQ(testing::recordDifferences(record, expected), "") << c.what;
    }
}

TEST(CharacterItems, AMegabyteOfQuotesFailsAtItemFive) {
    // Items 1 to 3 are empty texts of two quotes each; item 4, a number, takes all the rest.
    CharacterRecord record = filledRecord();
    const std::string quotes(1 << 20, '"');
    ByteSource source(quotes);
    EXPECT_THROW(readCharacterItems(record, source), RuntimeError);
    EXPECT_EQ(record.name, "");
    EXPECT_EQ(record.alignment, "");
    EXPECT_EQ(record.hitPoints, 0);
    EXPECT_EQ(record.sdc, 99);
}

TEST(CharacterItems, AnItemLongerThanSixteenMebibytesFailsTheRead) {
    const std::size_t limit = std::size_t{16} << 20;
    for (const std::string& item : {"\"" + std::string(limit + 1, 'q'), std::string(limit + 1, 'q')}) {
        CharacterRecord record = filledRecord();
        ByteSource source(item);
        EXPECT_THROW(readCharacterItems(record, source), RuntimeError);
        EXPECT_EQ(record.name, "old");
    }
    // Up to the limit an item is read whole.
    const std::string longest = "\"" + std::string(limit, 'q') + "\"";
    CharacterRecord record = filledRecord();
    ByteSource source(longest);
    EXPECT_THROW(readCharacterItems(record, source), RuntimeError); // item 2 is missing
    EXPECT_EQ(record.name.size(), limit);
}

} // namespace
} // namespace orvex
