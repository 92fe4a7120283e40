/*
 * Types characters into the six entry sections behind menu choice 1 and checks the prompts on the
 * screen and the fields in the record. The table of expected screens drives one test over all
 * sections; the others cover storage, refused answers, a break, scrolling and the order of tones
 * and clearing. Sections are reached by answering the earlier ones, so most scripts are built from
 * the example answers of each section in order. A script usually stops at an open prompt, which
 * keeps the screen to be checked in place and makes run() return false.
 */
#include "screens/EntryForms.h"
#include "app/ProgramRun.h"
#include "character/SectionTable.h"
#include "support/ExampleCharacterFlows.h"
#include "support/FlowFixtures.h"
#include "support/ProgramHarness.h"
#include "support/ScreenText.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using testing::CellColours;
using testing::exampleFile;
using testing::exampleKeys;
using testing::exampleKeysForAllSections;
using testing::fullRow;
using testing::ProgramHarness;
using testing::rowHasColours;
using testing::rowText;
using testing::screenDump;
using testing::typed;

// Sixteen rows, exactly filling rows 5 to 20. The Enter after the last one therefore scrolls the
// area, which is why the same list is also expected one row higher further down.
const std::vector<std::string> sectionOneRows = {
    "Name? Test Character",
    "Occ/Rcc? Scout",
    "Alignment? Good",
    "HP? 28",
    "SDC? 36",
    "MDC? 0",
    "Experience Level? 2",
    "Exp.? 950",
    "Age? 19",
    "Chi? 0",
    "Sex? F",
    "Weight? 62.5",
    "Height? 170 cm",
    "Land of Origin? North",
    "Birth Order? Second",
    "Disposition? Cheerful",
};

// What one section looks like with its last answer typed but not yet entered. Rows after the
// listed ones must be blank.
struct EntryScreen {
    int section;
    std::string_view header;
    int border;
    std::vector<std::string> rows; // from row 5 on
};

const std::vector<EntryScreen> entryScreens = {
    {1, testing::partOneHeader, 4, sectionOneRows},
    {2, testing::partOneHeader, 4, {"IQ? 11", "ME? 14", "MA? 10", "PS? 16", "PP? 18", "PE? 13", "spd? 22"}},
    {3,
     testing::partTwoHeader,
     4,
     {"HTH? Brawler", "No. of attacks? 4", "Damage+? 1.5", "Strike+? .5", "Parry+? 2", "Dodge+? 2",
      "Roll+? -1", "Leap? 0", "Knock Out? 0", "Stun? 0", "Critical? 0", "Death? 0"}},
    {4,
     testing::partThreeHeader,
     4,
     {"Lethal Poison:(14)? 2", "Non-Lethal Poison:(16)? 2", "Harmful Drugs:(15)? 1", "Insanity:(12)? 0",
      "Psionics? 0", "Magic Spell:(12)? 12", "Ritual:(16)? 16"}},
    {5,
     testing::partFourHeader,
     4,
     {"Enter up to 12 lines..", "1:? \"Climbing, 60%\"", "2:? Swimming", "3:? ", "4:? Lore: Demons", "5:? ",
      "6:? ", "7:? ", "8:? ", "9:? ", "10:? ", "11:? ", "12:? Last skill"}},
    {6,
     testing::partFiveEntryHeader,
     4,
     {"Enter up to 12 lines..", "1:? Bionic arm", "2:? ", "3:? ", "4:? ", "5:? ", "6:? ", "7:? ", "8:? ",
      "9:? ", "10:? ", "11:? ", "12:? Eye implant"}},
};

// Keys from the main menu up to the last answer of `section`, its final Enter not yet pressed.
std::string keysUpToLastAnswerOf(int section) {
    std::string keys = "1\n";
    for (int earlier = 1; earlier <= section; ++earlier) {
        keys += exampleKeys(earlier);
    }
    // Drops the final Enter, so the form is still waiting and its screen has not yet scrolled or
    // given way to the next section.
    keys.pop_back();
    return keys;
}

TEST(EntryForms, EachSectionsRowsHeaderAndColours) {
    for (const EntryScreen& expected : entryScreens) {
        SCOPED_TRACE("section " + std::to_string(expected.section));
        ProgramHarness harness(keysUpToLastAnswerOf(expected.section));
        EXPECT_FALSE(harness.run());
        const Frame& frame = harness.screen();
        // The header starts in column 2, so 38 characters end in column 39.
        const int headerEnd = 1 + static_cast<int>(expected.header.size());
        EXPECT_EQ(rowText(frame, 3, 2, headerEnd), expected.header) << screenDump(frame);
        EXPECT_TRUE(rowHasColours(frame, 3, 2, headerEnd, CellColours{15, 4}));
        EXPECT_EQ(rowText(frame, 4), fullRow("")) << screenDump(frame);
        int row = 5;
        for (const std::string& line : expected.rows) {
            EXPECT_EQ(rowText(frame, row), fullRow(line)) << screenDump(frame);
            // Checks the colour only as far as the text goes, including the blank after an empty
            // prompt such as "3:? ".
            EXPECT_TRUE(rowHasColours(frame, row, 1, static_cast<int>(line.size()), CellColours{15, 1}))
                << row;
            ++row;
        }
        // Continues from the row after the last answer. These rows keep the colours of the cleared
        // area, 14 on 1, where typed rows have 15 on 1.
        for (; row <= 20; ++row) {
            EXPECT_EQ(rowText(frame, row), fullRow("")) << screenDump(frame);
            EXPECT_TRUE(rowHasColours(frame, row, 1, 80, CellColours{14, 1})) << row;
        }
        EXPECT_EQ(frame.border, expected.border);
        EXPECT_EQ(rowText(frame, 21, 35, 42), "-Status-");
        // The cursor waits behind the last answer.
        EXPECT_EQ(frame.cursorRow, 4 + static_cast<int>(expected.rows.size()));
        EXPECT_EQ(frame.cursorColumn, static_cast<int>(expected.rows.back().size()) + 1);
    }
}

TEST(EntryForms, DispositionsEnterScrollsTheFullWorkAreaByOneLine) {
    ProgramHarness harness(exampleKeys(1));
    Console& console = harness.program.console;
    console.resetScreen();
    // Calls the section directly instead of going through the menu, so that nothing redraws the
    // screen after the last Enter. The reset before it puts up the surrounding screen that has to
    // survive the scroll.
    enterSection(harness.program, 1);
    const Frame& frame = console.frame();
    for (std::size_t i = 0; i < sectionOneRows.size(); ++i) {
        // Each row stands one above its place before the Enter: the name on row 4, the disposition
        // on row 19.
        EXPECT_EQ(rowText(frame, 4 + static_cast<int>(i)), fullRow(sectionOneRows[i])) << screenDump(frame);
    }
    EXPECT_EQ(rowText(frame, 20), fullRow(""));
    EXPECT_EQ(rowText(frame, 3, 2, 39), testing::partOneHeader);
    EXPECT_EQ(rowText(frame, 21, 35, 42), "-Status-");
}

TEST(EntryForms, TheWholeCharacterIsStoredInItsFields) {
    ProgramHarness harness("1\n" + exampleKeysForAllSections());
    harness.run();
    const CharacterRecord& record = harness.program.record;
    EXPECT_EQ(record.name, "Test Character");
    EXPECT_EQ(record.disposition, "Cheerful");
    // 62.5 and 0.5 have exact binary forms, so comparing floats for equality is sound here.
    EXPECT_EQ(record.weight, 62.5f);
    EXPECT_EQ(record.height, "170 cm");
    EXPECT_EQ(record.spd, 22);
    EXPECT_EQ(record.hth, "Brawler");
    EXPECT_EQ(record.attacks, 4);
    EXPECT_EQ(record.strikeBonus, 0.5f);
    EXPECT_EQ(record.rollBonus, -1);
    EXPECT_EQ(record.saveMagicSpell, 12);
    EXPECT_EQ(record.saveRitual, 16);
    // Typed in quotes, which keep the comma inside the answer and are not stored.
    EXPECT_EQ(record.skills[0], "Climbing, 60%");
    EXPECT_EQ(record.skills[2], "");
    EXPECT_EQ(record.skills[11], "Last skill");
    EXPECT_EQ(record.cybernetics[0], "Bionic arm");
    EXPECT_EQ(record.cybernetics[11], "Eye implant");
}

TEST(EntryForms, SevenAtEveryPromptFillsEveryFieldOfTheSections) {
    std::string keys = "1\n";
    // Takes the number of prompts from the section table, so the script grows with it. "7" is a
    // valid answer for text and number fields alike.
    for (const Section& entered : sections()) {
        for (std::size_t i = 0; i < entered.fields.size(); ++i) {
            keys += "7\n";
        }
    }
    ProgramHarness harness(keys);
    EXPECT_FALSE(harness.run());
    const CharacterRecord& record = harness.program.record;
    EXPECT_EQ(record.name, "7");
    EXPECT_EQ(record.hitPoints, 7);
    EXPECT_EQ(record.height, "7");
    EXPECT_EQ(record.spd, 7);
    EXPECT_EQ(record.hth, "7");
    EXPECT_EQ(record.death, 7);
    EXPECT_EQ(record.saveRitual, 7);
    EXPECT_EQ(record.skills[11], "7");
    EXPECT_EQ(record.cybernetics[11], "7");
    // Belongs to none of the prompts answered here and keeps its initial value.
    EXPECT_EQ(record.spareNumber, 0);
}

TEST(EntryForms, ARefusedAnswerMovesTheLaterPromptsDown) {
    ProgramHarness harness("1\n" + exampleKeys(1) + "abc\n12\n14");
    // A value that is not typed anywhere, to tell a stored answer from an untouched field.
    harness.program.record.iq = 99;
    EXPECT_FALSE(harness.run());
    const Frame& frame = harness.screen();
    EXPECT_EQ(rowText(frame, 5), fullRow("IQ? abc")) << screenDump(frame);
    EXPECT_EQ(rowText(frame, 6), fullRow(""));
    EXPECT_EQ(rowText(frame, 7), fullRow("Redo from start"));
    // The whole prompt is repeated, label included. The refusal costs three rows, so ME, normally
    // on row 6, is asked on row 9.
    EXPECT_EQ(rowText(frame, 8), fullRow("IQ? 12"));
    EXPECT_EQ(rowText(frame, 9), fullRow("ME? 14"));
    EXPECT_EQ(harness.program.record.iq, 12);
}

TEST(EntryForms, ARefusedAnswerLeavesTheFieldAsItWas) {
    ProgramHarness harness("1\n" + exampleKeys(1) + "abc\n");
    harness.program.record.iq = 99;
    EXPECT_FALSE(harness.run());
    EXPECT_EQ(harness.program.record.iq, 99);
    EXPECT_EQ(rowText(harness.screen(), 8, 1, 4), "IQ? ");
}

TEST(EntryForms, AnswersGivenBeforeABreakStayInTheRecord) {
    // The last key, code 3, is Ctrl+C. It arrives at the second prompt of section 3, after one
    // answer of that section has been entered.
    ProgramHarness harness("1\n" + exampleKeys(1) + exampleKeys(2) + "Boxing\n\x03");
    harness.program.record.attacks = 3;
    // Here the program ends by itself instead of running out of keys, so run() returns true and
    // the exit code is meaningful.
    ASSERT_TRUE(harness.run());
    EXPECT_EQ(harness.exitCode, 0);
    const CharacterRecord& record = harness.program.record;
    EXPECT_EQ(record.name, "Test Character");
    EXPECT_EQ(record.spd, 22);
    EXPECT_EQ(record.hth, "Boxing");
    // Answers are stored one at a time: hth has the new value, while the prompt that was broken
    // off leaves its field at 3.
    EXPECT_EQ(record.attacks, 3);
    EXPECT_EQ(rowText(harness.screen(), 6, 1, 23), "No. of attacks? *Break*");
}

TEST(EntryForms, ALongAnswerWrapsAndScrollsOnlyTheWorkArea) {
    const std::string longName(100, 'A');
    // Cuts the first answer, up to and including its Enter, from the example keys and puts the
    // long name in its place.
    std::string keys = "1\n" + longName + "\n" + exampleKeys(1).substr(exampleKeys(1).find('\n') + 1);
    keys.pop_back();
    ProgramHarness harness(keys);
    EXPECT_FALSE(harness.run());
    const Frame& frame = harness.screen();
    EXPECT_EQ(rowText(frame, 1),
              "                        Orvex Character Manager v2.0                            ");
    EXPECT_EQ(rowText(frame, 3, 2, 39), testing::partOneHeader);
    // The name's first row has scrolled up to row 4; Disposition waits on row 20.
    EXPECT_EQ(rowText(frame, 4), "Name? " + std::string(74, 'A')) << screenDump(frame);
    EXPECT_EQ(rowText(frame, 5), fullRow(std::string(26, 'A')));
    EXPECT_EQ(rowText(frame, 6), fullRow("Occ/Rcc? Scout"));
    EXPECT_EQ(rowText(frame, 20), fullRow("Disposition? Cheerful"));
    EXPECT_EQ(rowText(frame, 21, 35, 42), "-Status-");
    EXPECT_EQ(harness.program.record.name, longName);
}

// Remembers, for every tone, the picture that was on show when it started.
class ToneWatchingDevice : public testing::ScriptedDevice {
  public:
    using ScriptedDevice::ScriptedDevice;
    void startTone(double frequency, double startTime, double duration) override {
        // Stored before the base class records the tone, so framesAtTones[i] goes with tones()[i].
        framesAtTones.push_back(lastFrame());
        ScriptedDevice::startTone(frequency, startTime, duration);
    }
    std::vector<Frame> framesAtTones;
};

TEST(EntryForms, SectionTwosTonesSoundAfterItsScreenIsCleared) {
    ToneWatchingDevice device("1\n" + exampleKeys(1) + exampleKeys(2) + "Brawler");
    testing::PatternFonts fonts;
    PosixFiles files;
    // Put together by hand because ProgramHarness brings its own device, and this test needs the
    // watching one.
    Program program(device, fonts, files);
    // The script ends after "Brawler" without an Enter. The exception reaches the test directly,
    // as no harness turns it into a return value.
    EXPECT_THROW(runProgram(program, StartUp::StraightToMenu), testing::ScriptExhausted);
    // Cue pairs: menu, section 1, section 2, section 3.
    ASSERT_EQ(device.tones().size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(device.tones()[i].frequency, i % 2 == 0 ? 1500 : 2000);
    }
    // Each pair's second tone waits for the first, so the picture is shown at its start.
    const Frame& sectionOne = device.framesAtTones[3];
    // Pair n, counted from 0, has its second tone at index 2n + 1. At section 1's cue the menu is
    // still on show, so that section sounds before it clears.
    EXPECT_EQ(rowText(sectionOne, 5, 1, 7), "Select:") << screenDump(sectionOne);
    const Frame& sectionTwo = device.framesAtTones[5];
    EXPECT_EQ(rowText(sectionTwo, 3, 2, 39), testing::partOneHeader);
    for (int row = 4; row <= 20; ++row) {
        // Section 2 does it the other way round: the work area is already empty, and section 1's
        // answers are gone.
        EXPECT_EQ(rowText(sectionTwo, row), fullRow("")) << screenDump(sectionTwo);
    }
    // The border is 15 during the cue, but 4 by the time the section waits for answers, as the
    // table of screens expects.
    EXPECT_EQ(sectionTwo.border, 15);
    const Frame& sectionThree = device.framesAtTones[7];
    // Section 3 sounds while section 2's answers are still visible, as section 1 does with the
    // menu.
    EXPECT_EQ(rowText(sectionThree, 5), fullRow("IQ? 11")) << screenDump(sectionThree);
}

} // namespace
} // namespace orvex
