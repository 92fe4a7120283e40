/*
 * Prints character records through a PrinterChannel into memory and compares the bytes with the
 * expected sheet. The tests split the output at its CR LF pairs to look at single lines, and
 * compare whole strings where the exact bytes matter. They cover a filled record, an empty one,
 * two sheets in a row and a name too long for its line.
 */
#include "printer/CharacterSheet.h"
#include "support/PrinterTestSupport.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using testing::expectedSheet;
using testing::MemoryPrinter;
using testing::PrintedBytes;
using testing::sheetFixtureRecord;

// Text behind the last CR LF is dropped, and two pairs in a row give an empty line: "a\r\n\r\nb"
// gives "a" and "".
std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(bytes.substr(start, end - start));
    }
    return lines;
}

TEST(CharacterSheet, MatchesTheExpectedSheetByteForByte) {
    PrintedBytes printed;
    PrinterChannel printer(std::make_unique<MemoryPrinter>(printed));
    printCharacterSheet(sheetFixtureRecord(), printer);

    const std::string expected = expectedSheet();
    ASSERT_EQ(linesOf(expected).size(), 73u);
    // Line by line first, for a readable failure.
    const auto printedLines = linesOf(printed.bytes);
    const auto expectedLines = linesOf(expected);
    for (std::size_t i = 0; i < std::min(printedLines.size(), expectedLines.size()); ++i) {
        EXPECT_EQ(printedLines[i], expectedLines[i]) << "line " << i + 1;
    }
    // The loop above stops at the shorter of the two lists, so this comparison is what catches
    // missing or extra lines and bytes behind the last line end.
    EXPECT_EQ(printed.bytes, expected);
    EXPECT_EQ(printed.sheets, 1);
}

TEST(CharacterSheet, AnEmptyRecordStillGivesAll73Lines) {
    PrintedBytes printed;
    PrinterChannel printer(std::make_unique<MemoryPrinter>(printed));
    printCharacterSheet(CharacterRecord{}, printer);
    const auto lines = linesOf(printed.bytes);
    ASSERT_EQ(lines.size(), 73u);
    EXPECT_EQ(lines[2], "Name             :          IQ :  0 ");
    EXPECT_EQ(lines[5], "HP               :  0          PS :  0 ");
    for (std::size_t i = 46; i < 58; ++i) {
        EXPECT_EQ(lines[i], "") << "line " << i + 1;
    }
    EXPECT_EQ(printed.bytes.find('\f'), std::string::npos);
}

TEST(CharacterSheet, TwoSheetsInOneRunFollowEachOtherWithNothingBetween) {
    PrintedBytes printed;
    PrinterChannel printer(std::make_unique<MemoryPrinter>(printed));
    printCharacterSheet(sheetFixtureRecord(), printer);
    printCharacterSheet(sheetFixtureRecord(), printer);
    EXPECT_EQ(printed.bytes, expectedSheet() + expectedSheet());
    EXPECT_EQ(printed.sheets, 2);
}

// The name label takes 19 columns and the IQ label 14, so a name of 50 makes 83, more than the 80
// of a line. The IQ label moves to a line of its own, which makes 74 lines instead of 73.
TEST(CharacterSheet, ALongNameMovesTheIqLabelAndTheRestStaysInPlace) {
    CharacterRecord record = sheetFixtureRecord();
    record.name = std::string(50, 'N');
    PrintedBytes printed;
    PrinterChannel printer(std::make_unique<MemoryPrinter>(printed));
    printCharacterSheet(record, printer);
    const auto lines = linesOf(printed.bytes);
    ASSERT_EQ(lines.size(), 74u);
    EXPECT_EQ(lines[2], "Name             : " + record.name);
    EXPECT_EQ(lines[3], "         IQ :  11 ");
    EXPECT_EQ(lines[4], "Occ/Rcc          : Scout         ME :  14 ");
}

} // namespace
} // namespace orvex
