/*
 * Checks how the 41 items of a character file's first line are written and read. Tests write a
 * record or alter the example's items, read the bytes back and compare records, so a value that
 * lands in the wrong field shows up as surely as a wrong value. The one-argument readBytes starts
 * from filledRecord's old values, which tells a field that was read from one left alone; passing
 * CharacterRecord{} starts from a blank record. Tests of failing input call readCharacterItems
 * themselves, because they need the partly read record after the throw.
 */
#include "character/CharacterItems.h"
#include "support/CharacterItemBytes.h"
#include "support/ExampleCharacter.h"
#include "text/Errors.h"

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

// An entry's place in the table is its item's place in the file, so the string of kinds pins the
// order of texts and numbers, and the addresses tie three entries to their fields. Indexes count
// from 0 but items from 1: characterItems[24], hth, is item 25.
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

TEST(CharacterItems, ExampleLineWrittenByteForByteAndReadBack) {
    EXPECT_EQ(characterFileLine(exampleCharacter()), exampleCharacterLine);
    EXPECT_EQ(characterFileContent(exampleCharacter()), exampleCharacterFile);
    // The line is read over old values and no second line follows, so the second-line fields must
    // still hold what they held before.
    EXPECT_EQ(testing::recordDifferences(readBytes(exampleCharacterLine), exampleKeepingSecondLineFields()),
              "");
}

TEST(CharacterItems, EmptyRecordGivesNineEmptyTextsAndThirtyTwoZeros) {
    const std::string line = characterFileLine(CharacterRecord{});
    EXPECT_EQ(line, "\"\",\"\",\"\",0,0,0,0,0,0,0,\"\",0,\"\",\"\",\"\",\"\",0,0,0,0,0,0,0,0,\"\","
                    "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
    // Clears just the 41 items of a record full of old values: empty texts and zeros in a file
    // must overwrite what the record held, not count as missing.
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
    // These depend on quoting or exact byte handling: outer blanks and tabs, commas, line ends,
    // bytes above 0x7f. None holds a quote or an end mark, since the writer replaces those and the
    // text would not come back equal.
    const std::vector<std::string> texts = {"  leading",           "trailing  ", " a, b ,c ", "\t tab",
                                            "line\r\nbreak",       "",           ",",         "x\x82\xe9\xff",
                                            std::string(300, 'w'), "\r\n",       "  "};
    // No value has more than seven significant digits, so each must come back equal. -3.4e38 lies
    // just inside the range of a float, and 1.175494e-38 just below the smallest normal one.
    const std::vector<float> numbers = {0.1f,     -0.25f,        1234567, 9999999, 0.0000001f, 1.5e-20f,
                                        -3.4e38f, 1.175494e-38f, 62.5f,   0.01f,   -1,         1e7f};
    std::size_t text = 0;
    std::size_t number = 0;
    // The counters run on from the first table to the second. The first line uses 32 numbers, so
    // the second begins at 32 % 12 = 8: saveMagicSpell gets 62.5 and saveRitual 0.01. The 9 + 24
    // texts use each of the eleven samples three times.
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
    // One field of each line is set, so both are checked. The float nearest 123456789 is
    // 123456792; seven digits of it are 1.234568e8, which reads back as 123456800.
    record.saveRitual = 123456789.0f;
    back = readBytes(characterFileContent(record), CharacterRecord{});
    EXPECT_EQ(back.hitPoints, 123456800.0f);
    EXPECT_EQ(back.saveRitual, 123456800.0f);
}

TEST(CharacterItems, QuotesAndEndMarksInTextsAreWrittenSoTheLineReadsBack) {
    CharacterRecord record = exampleCharacter();
    record.height = "5'10\"";
    record.name = "\"Quoted\" \x1a name";
    // The replacing of characters must happen in the written bytes only; this copy shows that the
    // record itself stays as it was.
    const CharacterRecord unchanged = record;
    const std::string line = characterFileLine(record);
    EXPECT_EQ(record, unchanged);
    // Double quotes become single ones and the end mark a blank, which between its two neighbours
    // makes three blanks. The 17 characters are two enclosing quotes, 'Quoted' with 8, the 3
    // blanks and 4 for name.
    EXPECT_EQ(line.substr(0, 17), "\"'Quoted'   name\"");
    EXPECT_NE(line.find(",\"5'10'\","), std::string::npos);

    CharacterRecord expected = record;
    expected.name = "'Quoted'   name";
    expected.height = "5'10'";
    EXPECT_EQ(testing::recordDifferences(readBytes(line, CharacterRecord{}), expected), "");
}

TEST(CharacterItems, LayoutsThatReadTheSameAsTheExample) {
    const std::vector<std::string> items = exampleItems();
    // Commas and line ends separate items alike, and what stands behind item 41 does not disturb
    // the first line. None of the additions forms a valid second line, so those fields keep their
    // old values.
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
        EXPECT_EQ(testing::recordDifferences(readBytes(c.bytes), exampleKeepingSecondLineFields()), "")
            << c.what;
    }
}

TEST(CharacterItems, TextItemRules) {
    // Blanks and tabs differ in bare text: both are dropped in front, but only blanks at the end,
    // so "ab\t" keeps its tab. An LF inside bare text vanishes along with a CR right behind it,
    // whereas the CR LF between items ends an item.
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

// The extra item moves the rest on by one place: the example's item 3 arrives at item 4, and its
// last number is left over behind item 41.
TEST(CharacterItems, AfterAClosingQuoteTheRestStartsTheNextItem) {
    // "Sc"out: item 2 is Sc, item 3 begins at out and runs to the comma.
    const CharacterRecord record = readBytes(exampleWithItem(2, "\"Sc\"out"));
    EXPECT_EQ(record.occRcc, "Sc");
    EXPECT_EQ(record.alignment, "out");
    EXPECT_EQ(record.hitPoints, 0); // "Good" read as a number
}

TEST(CharacterItems, AnEmptyLineIsOneEmptyItem) {
    std::vector<std::string> items = exampleItems();
    // With one item per line, these leave an empty line at the start and another between items 3
    // and 5. Were empty lines skipped, later items would move up, hth would miss its text and item
    // 41 would be lacking.
    items[0] = "";
    items[3] = "";
    const CharacterRecord record = readBytes(joined(items, "\r\n") + "\r\n");
    EXPECT_EQ(record.name, "");
    EXPECT_EQ(record.hitPoints, 0);
    EXPECT_EQ(record.spareNumber, 0);
    EXPECT_EQ(record.hth, "Brawler");
}

TEST(CharacterItems, NumberRule) {
    // A number is read as far as it makes sense: "12abc" gives 12, "1e" gives 1, and text with no
    // leading number gives 0. D serves as an exponent letter like E. LFs in front are skipped, but
    // one behind a digit ends the number. Too small a value becomes 0, while too large a one fails
    // the read.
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
    // 36 is the example's own item 5, pushed on to item 6 by the extra item.
    EXPECT_EQ(record.mdc, 36);
}

TEST(CharacterItems, EndMarkInsideAnItemEndsIt) {
    CharacterRecord record = filledRecord();
    const std::string bytes = exampleWithItem(2, "\"Sco\x1aut\"");
    ByteSource source(bytes);
    EXPECT_THROW(readCharacterItems(record, source), RuntimeError);
    EXPECT_EQ(record.name, "Test Character");
    // The part before the end mark is stored as if the text were complete; the throw comes at item
    // 3, which finds nothing left to read.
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
        // Number of items stored before the throw. For an overflowing item 5 it is 4: the failing
        // item itself must not touch its field.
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
        // Builds what a partial read leaves: the first itemsRead fields from the example, the
        // others with their old values. With 0 the record must be wholly unchanged.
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
    // 99 is the old value: item 4 has used up the remaining 1048576 - 6 quotes, so nothing is left
    // for sdc.
    EXPECT_EQ(record.sdc, 99);
}

TEST(CharacterItems, AnItemLongerThanSixteenMebibytesFailsTheRead) {
    const std::size_t limit = std::size_t{16} << 20;
    // One text is quoted and never closed, the other bare; both are one character over the limit.
    // Unlike a text cut off by the end of the file, an overlong one is not stored, so name stays
    // "old".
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
    // The enclosing quotes do not count towards the limit: the item takes limit + 2 bytes in the
    // file, and its text has exactly limit characters.
    EXPECT_EQ(record.name.size(), limit);
}

} // namespace
} // namespace orvex
