/*
 * Plays the dice roller behind menu choice 5 from scripted keys and checks its graphics screen,
 * tones, random results and handling of answers. The helpers pick the roller's frames out of the
 * recorded key waits by display mode, since the menu before and after it is in text mode. Expected
 * throws are not fixed numbers: the tests run the program's own generator functions again,
 * reseeded at the times the recorded tones ended. Clock and generator state therefore have to
 * follow the same sequence as in the program.
 */
#include "screens/RandomNumbers.h"
#include "support/ProgramHarness.h"
#include "support/ScreenText.h"
#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace orvex {
namespace {

using testing::ProgramHarness;
using testing::rowText;
using testing::screenDump;

// First column of each die's result. A formatted number starts with a blank, so the digit stands
// one column further right: 29 for die 1, in line with the "1" of the labels on row 8.
constexpr std::array<int, 6> resultColumns = {28, 35, 43, 50, 58, 65};
// Seconds per tick at 18.2065 ticks a second; a tone of 0.4 ticks lasts about 0.022 seconds.
constexpr double tick = 1.0 / 18.2065;

// The frames shown when the dice roller waits for the first key of each answer.
std::vector<Frame> diceFrames(const ProgramHarness& harness, std::string_view keys) {
    // The keys must be the very string given to the harness, because wait i is answered by
    // keys[i]. A wait starts an answer if it is the first one or follows an Enter. For
    // "5\n0\nr\n0\ne\n" the starts are waits 0, 2, 4, 6 and 8; wait 0 is the menu and drops out by
    // its mode, which leaves four frames. The limit on keys.size() leaves out the wait at which
    // the script ran dry.
    std::vector<Frame> frames;
    const auto& waits = harness.device.framesAtKeyWaits();
    for (std::size_t i = 0; i < waits.size() && i < keys.size(); ++i) {
        if ((i == 0 || keys[i - 1] == '\n') && waits[i].mode == DisplayMode::Graphics640x350) {
            frames.push_back(waits[i]);
        }
    }
    return frames;
}

// The frame at the last key wait of the dice roller.
Frame lastDiceFrame(const ProgramHarness& harness) {
    // Searches backwards, because the menu's waits come after the roller's once it has been left.
    // The frame found is the wait for the Enter after the last answer, so that answer is already
    // on the screen. A run that did not reach the roller gives an empty Frame.
    const auto& waits = harness.device.framesAtKeyWaits();
    const auto last = std::find_if(waits.rbegin(), waits.rend(), [](const Frame& frame) {
        return frame.mode == DisplayMode::Graphics640x350;
    });
    return last == waits.rend() ? Frame{} : *last;
}

std::string pad(std::string text) {
    // Text must not exceed 80 characters: the subtraction is unsigned and would wrap round to a
    // huge count.
    return text + std::string(80 - text.size(), ' ');
}

int foregroundAt(const Frame& frame, int row, int column) {
    return frame.text.at(row, column).foreground;
}

TEST(DiceRoller, DrawsItsScreenAtTheGivenRowsColumnsAndColours) {
    ProgramHarness harness("5\n3\n6\n20\n100\ne\n");
    EXPECT_FALSE(harness.run());
    const Frame frame = lastDiceFrame(harness); // waiting at "[R]oll again, or [E]xit"
    EXPECT_EQ(rowText(frame, 1, 28, 50), "ZEL 2.0 Dice Roller 1.5") << screenDump(frame);
    EXPECT_EQ(rowText(frame, 3), pad("Result of Previous Roll:"));
    EXPECT_EQ(rowText(frame, 6, 1, 24), "Result of Current Roll: ");
    EXPECT_EQ(rowText(frame, 8, 26, 69), "   1      2       3      4       5      6   ");
    // The replacement is exactly 30 characters long and overwrites the first 30 of a padded row,
    // so the row stays 80 wide.
    EXPECT_EQ(rowText(frame, 10),
              pad("Number of dice to roll? 3").replace(0, 30, "Number of dice to roll(1-6)? 3"));
    EXPECT_EQ(rowText(frame, 12), pad("Sides in die #1? 6"));
    EXPECT_EQ(rowText(frame, 13), pad("Sides in die #2? 20"));
    EXPECT_EQ(rowText(frame, 14), pad("Sides in die #3? 100"));
    EXPECT_EQ(rowText(frame, 15), pad(""));
    EXPECT_EQ(rowText(frame, 21), pad("[R]oll again, or [E]xit"));
    EXPECT_EQ(rowText(frame, 22, 1, 3), "? e");

    // Each entry is a row and column with the foreground expected there. A label and its question
    // are checked apart: on row 12 the label is 3, while the question mark in column 16 is 13.
    const std::pair<std::pair<int, int>, int> colours[] = {
        {{1, 28}, 14}, {{3, 1}, 11},  {{6, 1}, 15}, {{6, 29}, 9},   {{8, 29}, 14}, {{10, 1}, 10},
        {{10, 28}, 4}, {{10, 30}, 4}, {{12, 1}, 3}, {{12, 16}, 13}, {{21, 1}, 5},  {{22, 1}, 5},
    };
    for (const auto& [cell, colour] : colours) {
        EXPECT_EQ(foregroundAt(frame, cell.first, cell.second), colour) << cell.first << "," << cell.second;
    }

    const PixelScreen& pixels = frame.pixels;
    EXPECT_EQ(pixels.colourZeroDisplay, 0);
    // The leftmost pixel column is painted by neither fill; check it where column 1 holds no text.
    for (const int row : {2, 4, 5, 7, 9, 11, 15, 20, 23, 25}) {
        // 25 text rows on 350 pixel lines give 14 lines a row; row 2 covers y 14 to 27.
        for (int y = (row - 1) * 14; y < row * 14; ++y) {
            ASSERT_EQ(pixels.pixel(0, y), 0) << "y " << y;
        }
    }
    // The x positions avoid the title, whose columns 28 to 50 cover pixels 216 to 399 at 8 pixels
    // a column. The strip behind it ends at y 10, and the background fill begins at y 11.
    for (const int x : {1, 215, 408, 639}) {
        EXPECT_EQ(pixels.pixel(x, 0), 4) << x;
        EXPECT_EQ(pixels.pixel(x, 10), 4) << x;
        EXPECT_EQ(pixels.pixel(x, 11), 3) << x;
    }
    EXPECT_EQ(pixels.pixel(639, 349), 3);
    for (int die = 0; die < 6; ++die) {
        // The boxes are 50 pixels wide and stand 60 apart, so the sixth runs from 500 to 550.
        // Testing the four corners and one point on the left edge, then a point just inside and
        // one just outside, pins down an outline rather than a filled block.
        const int left = 200 + 60 * die;
        for (const auto& [x, y] :
             {std::pair{left, 50}, {left + 50, 50}, {left, 90}, {left + 50, 90}, {left, 60}}) {
            EXPECT_EQ(pixels.pixel(x, y), 4) << "die " << die + 1 << " at " << x << "," << y;
        }
        EXPECT_EQ(pixels.pixel(left + 2, 60), 3) << "inside die " << die + 1;
        EXPECT_EQ(pixels.pixel(left - 1, 50), 3);
    }
}

TEST(DiceRoller, TonesPaceEachThrowAndTheResultsAreTheGenerators) {
    ProgramHarness harness("5\n3\n6\n20\n100\ne\n");
    harness.device.recordPresentedFrames = true;
    EXPECT_FALSE(harness.run());
    const auto& tones = harness.device.tones();
    // The menu's cue tones, the three opening tones, two tones per throw, the menu's cue tones again.
    ASSERT_EQ(tones.size(), 2u + 3u + 18u + 2u);
    const double opening[] = {3000, 2500, 3200};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(tones[2 + i].frequency, opening[i]);
    }
    // Indices 2 to 22 are the opening and throw tones, without the menu's cues at either end. At i
    // = 2 the start is compared with the end of the menu's second tone, so the roller's first tone
    // has to follow without a gap.
    for (std::size_t i = 2; i < 23; ++i) {
        EXPECT_NEAR(tones[i].duration, 0.4 * tick, 1e-12) << i;
        if (i > 5) {
            EXPECT_EQ(tones[i].frequency, i % 2 == 1 ? 2100 : 500) << i;
        }
        // Each tone starts where the one before it ended.
        EXPECT_NEAR(tones[i].startTime, tones[i - 1].startTime + tones[i - 1].duration, 1e-9) << i;
    }

    // Carried through all nine throws and not reset per die, so that it can be compared with the
    // program's own state at the end.
    std::uint32_t state = initialRandomState;
    const float sides[] = {6, 20, 100};
    float result = 0;
    for (int throwNumber = 0; throwNumber < 9; ++throwNumber) {
        // Three throws per die: throws 0 to 2 belong to die 0, 3 to 5 to die 1, 6 to 8 to die 2.
        const int die = throwNumber / 3;
        // Tones 0 and 1 are the menu's and 2 to 4 the opening, so the high tone of throw n,
        // counted from 0, is tone 5 + 2n; the last one is tone 21.
        const auto& high = tones[5 + 2 * static_cast<std::size_t>(throwNumber)];
        const double shownAt = high.startTime + high.duration;
        // The generator, reseeded from the time of day when the high tone ended.
        testing::ScriptedDevice clock;
        // A fresh scripted device advanced to the same moment tells the same time of day as the
        // harness's device, because this test leaves both at their default starting clock.
        clock.waitUntil(shownAt);
        reseedFromClock(state, secondsSinceMidnight(clock.timeOfDay()));
        result = throwOf(nextRandom(state), sides[die]);
        ASSERT_GE(result, 1);
        ASSERT_LE(result, sides[die]);

        const auto shown =
            std::find_if(harness.device.presentedFrames().begin(), harness.device.presentedFrames().end(),
                         [&](const auto& presented) {
                             // The time is matched as well as the text, since the same number
                             // could also be shown by another throw. The result is padded to four
                             // columns, enough for 100 with its leading blank.
                             return std::abs(presented.time - shownAt) < 1e-9 &&
                                    rowText(presented.frame, 6, resultColumns[die], resultColumns[die] + 3) ==
                                        (formatNumber(result) + "   ").substr(0, 4);
                         });
        EXPECT_NE(shown, harness.device.presentedFrames().end())
            << "throw " << throwNumber + 1 << " (" << result << ") not shown at " << shownAt;
        // Only the last of a die's three throws remains on the screen, so the final frame is
        // compared after throws 3, 6 and 9.
        if ((throwNumber + 1) % 3 == 0) {
            EXPECT_EQ(rowText(lastDiceFrame(harness), 6, resultColumns[die],
                              resultColumns[die] + static_cast<int>(formatNumber(result).size()) - 1),
                      formatNumber(result));
        }
    }
    // Equal only if the program reseeded and drew exactly as often as this replay, in the same
    // order.
    EXPECT_EQ(harness.program.randomState, state);
}

TEST(DiceRoller, ThePreviousRollShowsFromTheSecondPass) {
    const std::string keys = "5\n2\n6\n6\nr\n1\n4\ne\n";
    ProgramHarness harness(keys);
    EXPECT_FALSE(harness.run());
    const auto frames = diceFrames(harness, keys);
    // Answers: count, two sides, roll again; count, one side, roll again.
    ASSERT_EQ(frames.size(), 7u);
    // The label "Result of Previous Roll:" fills columns 1 to 24; the 56 columns behind it are
    // blank on the first pass.
    EXPECT_EQ(rowText(frames[0], 3, 25, 80), std::string(56, ' '));
    const Frame& firstRoll = frames[3];
    const Frame& secondPass = frames[4];
    for (int die = 0; die < 6; ++die) {
        const int column = resultColumns[die];
        // Two dice were rolled, so columns 3 to 6 of the previous result show zero instead of
        // staying blank.
        const std::string previous = die < 2 ? rowText(firstRoll, 6, column, column + 2) : " 0 ";
        EXPECT_EQ(rowText(secondPass, 3, column, column + 2), previous)
            << "die " << die + 1 << screenDump(secondPass);
        EXPECT_EQ(foregroundAt(secondPass, 3, column + 1), 2);
    }
    // The second pass paints over the first one's questions.
    EXPECT_EQ(rowText(frames[6], 12, 1, 18), "Sides in die #1? 4");
    // Row 13 held the first pass's second question. It has to be gone both as text and as pixels:
    // y 175 lies in the middle of that row and shows the background colour.
    EXPECT_FALSE(frames[6].pixels.holdsCharacter(13, 1));
    EXPECT_EQ(frames[6].pixels.pixel(4, 14 * 12 + 7), 3);
}

TEST(DiceRoller, OnlyRAndLowerCaseRRollAgain) {
    const std::pair<const char*, bool> answers[] = {
        {"R", true},  {"r", true},  {" r", true}, {"r ", true}, {"roll", false},
        {"e", false}, {"E", false}, {"", false},  {"n", false},
    };
    for (const auto& [answer, again] : answers) {
        // A count of 0 keeps the script short, as no sides are asked. Where another pass is
        // expected, "0" and "e" are added to finish it.
        ProgramHarness harness(std::string("5\n0\n") + answer + "\n" + (again ? "0\ne\n" : ""));
        EXPECT_FALSE(harness.run()) << answer;
        const auto& tones = harness.device.tones();
        // The 3000 tone opens each pass and occurs nowhere else, so counting it counts the passes.
        const auto passes =
            std::count_if(tones.begin(), tones.end(), [](const auto& t) { return t.frequency == 3000; });
        EXPECT_EQ(passes, again ? 2 : 1) << "[" << answer << "]";
        // Leaving comes back to the fully redrawn menu.
        const Frame& last = harness.screen();
        EXPECT_EQ(last.mode, DisplayMode::Text) << answer;
        EXPECT_EQ(rowText(last, 1, 25, 52), "Orvex Character Manager v2.0") << answer;
        EXPECT_EQ(rowText(last, 10, 1, 27), "[5]   Automatic dice roller") << answer;
    }
}

TEST(DiceRoller, TheCountDecidesHowManyDiceAreAskedAndRolled) {
    // Counts below one roll nothing, the fractions 0.5 and 2.5 go up to 1 and 3, and 9 is held at
    // six dice.
    const std::pair<const char*, int> counts[] = {
        {"0", 0}, {"-1", 0}, {"0.5", 1}, {"1", 1}, {"2.5", 3}, {"6", 6}, {"9", 6},
    };
    for (const auto& [count, dice] : counts) {
        std::string keys = std::string("5\n") + count + "\n";
        for (int i = 0; i < dice; ++i) {
            keys += "6\n";
        }
        ProgramHarness harness(keys + "e\n");
        EXPECT_FALSE(harness.run()) << count;
        const auto& tones = harness.device.tones();
        // The 2100 tone sounds once per throw, and each die is thrown three times: 2.5 gives 3
        // dice and 9 tones.
        EXPECT_EQ(
            std::count_if(tones.begin(), tones.end(), [](const auto& t) { return t.frequency == 2100; }),
            3 * dice)
            << count;
        EXPECT_EQ(
            std::count_if(tones.begin(), tones.end(), [](const auto& t) { return t.frequency == 3200; }), 1)
            << "the opening tones sound even when nothing is rolled";
        const Frame frame = lastDiceFrame(harness);
        for (int die = 1; die <= 6; ++die) {
            const bool asked = die <= dice;
            // Comparing the match with the flag checks both directions: the label must be there
            // for a die that is asked and absent for one that is not.
            EXPECT_EQ(rowText(frame, 11 + die, 1, 15) == "Sides in die #" + std::to_string(die), asked)
                << count << " die " << die << screenDump(frame);
            // A die not rolled leaves its place in the box empty.
            EXPECT_EQ(rowText(frame, 6, resultColumns[die - 1] + 1, resultColumns[die - 1] + 1) == " ",
                      !asked)
                << count << " die " << die;
        }
    }
}

TEST(DiceRoller, NothingRolledShowsSixZerosAsThePreviousRoll) {
    const std::string keys = "5\n0\nr\n0\ne\n";
    ProgramHarness harness(keys);
    EXPECT_FALSE(harness.run());
    const auto frames = diceFrames(harness, keys);
    ASSERT_EQ(frames.size(), 4u);
    for (const int column : resultColumns) {
        // After an empty roll the zeros are shown, unlike on the first pass of a visit, where this
        // area is blank.
        EXPECT_EQ(rowText(frames[2], 3, column, column + 2), " 0 ") << column;
    }
}

TEST(DiceRoller, ARefusedSidesAnswerMovesTheLabelsDown) {
    ProgramHarness harness("5\n2\nx\n6\n6\ne\n");
    EXPECT_FALSE(harness.run());
    const Frame frame = lastDiceFrame(harness);
    EXPECT_EQ(rowText(frame, 12, 1, 18), "Sides in die #1? x") << screenDump(frame);
    // The refusal of "x" moves the cursor down, and the repeated question on row 15 comes without
    // its label. The second label follows the cursor to row 16, while its question is placed on
    // row 13 regardless, so the two end up on different rows.
    EXPECT_EQ(rowText(frame, 14, 1, 15), "Redo from start");
    EXPECT_EQ(rowText(frame, 15, 1, 3), "? 6");
    EXPECT_EQ(rowText(frame, 16, 1, 15), "Sides in die #2");
    // The second die's question still stands on its fixed row.
    EXPECT_EQ(rowText(frame, 13, 16, 18), "? 6");
}

TEST(DiceRoller, EveryVisitStartsAfreshButTheGeneratorGoesOn) {
    const std::string keys = "5\n1\n6\ne\n5\n0\ne\n";
    ProgramHarness harness(keys);
    EXPECT_FALSE(harness.run());
    const auto frames = diceFrames(harness, keys);
    // Three answers in the first visit (count, sides, leave) and two in the second, so frames[3]
    // is the second visit's first question.
    ASSERT_EQ(frames.size(), 5u);
    // The second visit shows no previous roll.
    EXPECT_EQ(rowText(frames[3], 3, 25, 80), std::string(56, ' '));
    EXPECT_NE(harness.program.randomState, initialRandomState);
}

// The die's three throws as the generator gives them, each reseeded from the
// time of day when its high tone ended (the first die's tones follow the
// menu's cue tones and the three opening tones).
std::vector<float> firstDieThrows(const ProgramHarness& harness, float sides) {
    const auto& tones = harness.device.tones();
    std::uint32_t state = initialRandomState;
    std::vector<float> throws;
    // Stops early when too few tones were recorded, which is why the caller first checks that it
    // got three throws.
    for (std::size_t throwNumber = 0; throwNumber < 3 && 5 + 2 * throwNumber < tones.size(); ++throwNumber) {
        const auto& high = tones[5 + 2 * throwNumber];
        testing::ScriptedDevice clock;
        // Needed because the caller moves the starting clock; without the copy the replay would
        // reseed from another time of day.
        clock.clockAtStart = harness.device.clockAtStart;
        clock.waitUntil(high.startTime + high.duration);
        reseedFromClock(state, secondsSinceMidnight(clock.timeOfDay()));
        throws.push_back(throwOf(nextRandom(state), sides));
    }
    return throws;
}

TEST(DiceRoller, AThrowWithFewerDigitsLeavesTheLastDigitsOfTheOneBefore) {
    const std::string keys = "5\n1\n1000\nr\n0\ne\n";
    ProgramHarness harness(keys);
    // A time of day at which the third throw has two digits fewer than the second.
    harness.device.clockAtStart = 12.0 * 3600.0 + 3.16;
    EXPECT_FALSE(harness.run());
    const std::vector<float> throws = firstDieThrows(harness, 1000);
    ASSERT_EQ(throws.size(), 3u);
    const std::string second = formatNumber(throws[1]);
    const std::string third = formatNumber(throws[2]);
    // One digit fewer would not be enough: the trailing blank of the shorter number would cover
    // the leftover digit. With 537 followed by 8, " 537 " becomes " 8 7 ", and the 7 stays
    // visible.
    ASSERT_LE(third.size() + 2, second.size()) << "choose another time of day: " << second << third;

    const auto frames = diceFrames(harness, keys);
    ASSERT_EQ(frames.size(), 5u);
    const Frame& rolled = frames[2]; // waiting at "[R]oll again, or [E]xit"
    const int column = resultColumns[0];
    const int last = column + static_cast<int>(second.size()) - 1;
    // Overwrites only as many characters as the third number has, which is how the screen comes by
    // its mixed text.
    EXPECT_EQ(rowText(rolled, 6, column, last), std::string(second).replace(0, third.size(), third))
        << screenDump(rolled);
    // The last column is the number's trailing blank, so the leftover digit stands one before it.
    EXPECT_TRUE(rolled.pixels.holdsCharacter(6, last - 1)) << "the earlier digit is drawn, not only kept";
    // The stored result is the third throw alone.
    EXPECT_EQ(rowText(frames[3], 3, column, last), third + std::string(second.size() - third.size(), ' '))
        << screenDump(frames[3]);
}

} // namespace
} // namespace orvex
