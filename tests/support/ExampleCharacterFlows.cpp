/*
 * Gives the example character as the flow tests meet it: typed answers, the files written from
 * them, and the pages shown after loading. The answers become key strings through typed(), the
 * files start from exampleCharacterLine, and the page lines go to expectSectionPage, which checks
 * a frame from the header down to the status row. Answers, saved file and pages describe the same
 * character, so they have to change together.
 */
#include "support/ExampleCharacterFlows.h"

#include "support/ExampleCharacter.h"
#include "support/FlowFixtures.h"
#include "support/ScreenText.h"

#include <gtest/gtest.h>

namespace orvex::testing {

std::vector<std::string> exampleAnswers(int section) {
    switch (section) {
    case 1:
        return {"Test Character", "Scout",  "Good",  "28",     "36",      "0", "2", "950", "19", "0", "F",
                "62.5",           "170 cm", "North", "Second", "Cheerful"};
    case 2:
        return {"11", "14", "10", "16", "18", "13", "22"};
    case 3:
        // The fighting style is asked before the number of attacks, while the file line holds them
        // the other way round, as items 24 and 25.
        return {"Brawler", "4", "1.5", ".5", "2", "2", "-1", "0", "0", "0", "0", "0"};
    case 4:
        // The last two answers, 12 and 16, are the ones that open the second line in
        // exampleSavedFile.
        return {"2", "2", "1", "0", "0", "12", "16"};
    case 5:
        // The quotes keep the comma inside one answer; the empty answers leave their slots blank,
        // so that the last slot is filled after a gap.
        return {"\"Climbing, 60%\"", "Swimming", "", "Lore: Demons", "", "", "", "", "", "", "",
                "Last skill"};
    default:
        return {"Bionic arm", "", "", "", "", "", "", "", "", "", "", "Eye implant"};
    }
}

std::string exampleKeys(int section) {
    return typed(exampleAnswers(section));
}

std::string exampleKeysForAllSections() {
    std::string keys;
    for (int section = 1; section <= 6; ++section) {
        keys += exampleKeys(section);
    }
    return keys;
}

std::string exampleFile(std::string_view spareItem) {
    const std::string& line = exampleCharacterLine;
    // Cuts after the last comma, dropping item 41 and the line end: "...,0,0,0\r\n" becomes
    // "...,0,0,", and a spareItem of "7" makes it "...,0,0,7\r\n".
    return line.substr(0, line.rfind(',') + 1) + std::string(spareItem) + "\r\n";
}

std::string exampleSavedFile(std::string_view spareItem) {
    return exampleFile(spareItem) +
           "12,16,\"Climbing, 60%\",\"Swimming\",\"\",\"Lore: "
           "Demons\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"Last skill\","
           "\"Bionic arm\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"Eye implant\"\r\n";
}

std::vector<std::string> exampleLoadedPage(int section) {
    switch (section) {
    case 1:
        return {
            "Name             : Test Character",
            "Occ/Rcc          : Scout",
            "Alignment        : Good",
            "HP               :  28 ",
            "SDC              :  36 ",
            "MDC              :  0 ",
            "Experience Level :  2 ",
            "Exp.             :  950 ",
            "Age              :  19 ",
            "Chi              :  0 ",
            "Sex              : F",
            "Weight           :  62.5 ",
            "Height           : 170 cm",
            "Land of Origin   : North",
            "Birth Order      : Second",
            "Disposition      : Cheerful",
        };
    case 2:
        return {"IQ :  11 ", "ME :  14 ", "MA :  10 ", "PS :  16 ", "PP :  18 ", "PE :  13 ", "spd:  22 "};
    case 3:
        // A number has a blank after it and a blank or minus sign before it, so 2 shows as " 2 "
        // and -1 as "-1 ". A fraction below one has no leading zero: " .5 ".
        return {
            "HTH           : Brawler", "No. of attacks:  4 ", "Damage+       :  1.5 ", "Strike+       :  .5 ",
            "Parry+        :  2 ",     "Dodge+        :  2 ", "Roll+         : -1 ",   "Leap          :  0 ",
            "Knock Out     :  0 ",     "Stun          :  0 ", "Critical      :  0 ",   "Death         :  0 ",
        };
    case 4:
        return {
            "Lethal Poison:(14)     :  2 ", "Non-Lethal Poison:(16) :  2 ", "Harmful Drugs:(15)     :  1 ",
            "Insanity:(12)          :  0 ", "Psionics               :  0 ", "Magic Spell:(12)       :  0 ",
            "Ritual:(16)            :  0 ",
        };
    default:
        return {
            "1 : ", "2 : ", "3 : ", "4 : ", "5 : ", "6 : ", "7 : ", "8 : ", "9 : ", "10: ", "11: ", "12: "};
    }
}

std::string_view pageHeader(int section) {
    switch (section) {
    case 1:
    case 2:
        return partOneHeader;
    case 3:
        return partTwoHeader;
    case 4:
        return partThreeHeader;
    case 5:
        return partFourHeader;
    default:
        // Has fewer trailing blanks than partFiveEntryHeader; the page check compares the header's
        // full length, so the two are not interchangeable.
        return partFivePageHeader;
    }
}

void expectSectionPage(const Frame& frame, int section, const std::vector<std::string>& lines,
                       std::string_view question) {
    // Adds the section and a dump of the whole screen to any failure below.
    SCOPED_TRACE("section " + std::to_string(section) + screenDump(frame));
    const std::string_view header = pageHeader(section);
    // The header starts in column 2, so its last column is one more than its length: 38 characters
    // fill columns 2 to 39.
    const int headerEnd = 1 + static_cast<int>(header.size());
    EXPECT_EQ(rowText(frame, 3, 2, headerEnd), header);
    EXPECT_TRUE(rowHasColours(frame, 3, 2, headerEnd, CellColours{15, 4}));
    // Sixteen lines from row 4 end on row 19 and leave row 20 for the question; from row 5 the
    // question would land on row 21, the status row.
    int row = lines.size() == 16 ? 4 : 5;
    if (row == 5) {
        EXPECT_EQ(rowText(frame, 4), fullRow(""));
    }
    for (const std::string& line : lines) {
        EXPECT_EQ(rowText(frame, row), fullRow(line)) << "row " << row;
        EXPECT_TRUE(rowHasColours(frame, row, 1, static_cast<int>(line.size()), CellColours{15, 1})) << row;
        ++row;
    }
    EXPECT_EQ(rowText(frame, row), fullRow(question)) << "row " << row;
    EXPECT_EQ(frame.cursorRow, row);
    // The cursor waits in the column right after the question, trailing blanks included.
    EXPECT_EQ(frame.cursorColumn, static_cast<int>(question.size()) + 1);
    // Nothing may be left over between the question and row 20; when the question is on row 20
    // itself, the loop does not run.
    for (++row; row <= 20; ++row) {
        EXPECT_EQ(rowText(frame, row), fullRow("")) << "row " << row;
    }
    EXPECT_EQ(frame.border, 4);
    EXPECT_EQ(rowText(frame, 21, 35, 42), "-Status-");
}

} // namespace orvex::testing
