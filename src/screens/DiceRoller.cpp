/*
 * Runs the dice screen as a loop: draw, ask for the count and the sides, roll the dice, then ask
 * whether to go on. RollerState lasts for one visit and carries the results into the next drawing,
 * where they appear as the previous roll. The generator's state belongs to Program instead, so it
 * outlives the visit.
 */
#include "screens/DiceRoller.h"

#include "console/LineInput.h"
#include "screens/Program.h"
#include "screens/RandomNumbers.h"
#include "text/NumberText.h"

#include <array>
#include <string>
#include <string_view>

namespace orvex {

namespace {

constexpr int diceCount = 6;
constexpr std::string_view title = "ZEL 2.0 Dice Roller 1.5";
constexpr std::string_view previousRollLabel =
    "Result of Previous Roll:                                                        ";
constexpr std::string_view currentRollLabel = "Result of Current Roll: ";
constexpr std::string_view dieNumbers = "   1      2       3      4       5      6   ";
constexpr std::string_view diceCountQuestion =
    "Number of dice to roll(1-6)                                                     ";
constexpr std::string_view rollAgainQuestion =
    "[R]oll again, or [E]xit                                                         ";
constexpr std::string_view sidesLabelPadding =
    "                                                                 ";

// The column on rows 3 and 6 where each die's result is printed.
constexpr std::array<int, diceCount> resultColumns = {28, 35, 43, 50, 58, 65};

constexpr int backgroundBlack = 0;
constexpr int backgroundMagenta = 5;

// What the dice roller keeps from one roll to the next while it stays open.
struct RollerState {
    // Kept as typed, so it may be fractional, negative or too large; isInPlay and the diceCount
    // bound in the loops reduce it to zero to six dice.
    float count = 0;
    std::array<float, diceCount> sides{};
    std::array<float, diceCount> results{};
    bool previousRollShown = false;
};

// Die k (counted from 0) is rolled, and its sides asked, while the count exceeds k.
bool isInPlay(const RollerState& state, int die) {
    // A count of 2.5 puts dice 0, 1 and 2 in play, because it exceeds 2 but not 3; zero or less
    // puts none in play.
    return state.count > static_cast<float>(die);
}

void drawScreen(Console& console, const RollerState& state) {
    console.setDisplayMode(DisplayMode::Graphics640x350);
    console.fillBox(1, 1, 640, 350, 3);
    console.fillBox(1, 0, 640, 10, 4);
    console.moveCursor(3, 1);
    console.setColours(11);
    console.printLine(previousRollLabel);
    console.moveCursor(6, 1);
    console.setColours(15);
    console.printLine(currentRollLabel);
    // False on the first drawing, so the initial zeros are not shown as a roll.
    if (state.previousRollShown) {
        console.setColours(2);
        for (int die = 0; die < diceCount; ++die) {
            console.moveCursor(3, resultColumns[die]);
            console.printLine(formatNumber(state.results[die]));
        }
    }
    console.setColours(14, backgroundMagenta);
    console.moveCursor(1, 28);
    console.printLine(title);
    for (int die = 0; die < diceCount; ++die) {
        // Each box is shifted by 60 from the one before, from 200 to 250 for die 0 up to 500 to
        // 550 for die 5.
        console.drawBox(200 + 60 * die, 50, 250 + 60 * die, 90, 4);
    }
    console.moveCursor(8, 26);
    console.setColours(14, backgroundBlack);
    console.printLine(dieNumbers);
}

void askDice(Console& console, RollerState& state) {
    console.moveCursor(10, 1);
    console.setColours(10);
    console.printLine(diceCountQuestion);
    console.setColours(4);
    console.moveCursor(10, 28);
    state.count = askNumber(console, "");
    console.moveCursor(12, 1);
    console.setColours(3);
    for (int die = 0; die < diceCount && isInPlay(state, die); ++die) {
        console.printLine("Sides in die #" + std::to_string(die + 1) + std::string(sidesLabelPadding));
        // Goes back to the label's row, 12 for the first die and 17 for the sixth; column 16 lies
        // just behind the 15 characters of the label. The next label is printed without a cursor
        // move, so it relies on where the answer leaves the cursor.
        console.moveCursor(12 + die, 16);
        console.setColours(13);
        state.sides[die] = askNumber(console, "");
        console.setColours(3);
    }
}

void rollDie(Program& program, RollerState& state, int die) {
    Console& console = program.console;
    for (int throwNumber = 0; throwNumber < 3; ++throwNumber) {
        console.playTone(2100, 0.4);
        console.playTone(500, 0.4);
        // Reseeding comes before each draw and keeps the low 8 bits, so a throw depends on the
        // time of day and on what the previous one left behind.
        reseedFromClock(program.randomState, secondsSinceMidnight(console.timeOfDay()));
        const float result = throwOf(nextRandom(program.randomState), state.sides[die]);
        console.moveCursor(6, resultColumns[die]);
        console.printLine(formatNumber(result));
        // Each pass overwrites the result, so the third throw is the one that counts.
        state.results[die] = result;
        // The throw shows while the low tone sounds, not only at the next wait.
        console.present();
    }
}

bool rollsAgain(Console& console) {
    console.setColours(5);
    console.moveCursor(21, 1);
    console.printLine(rollAgainQuestion);
    const std::string answer = askText(console, "");
    return answer == "r" || answer == "R";
}

} // namespace

void diceRoller(Program& program) {
    Console& console = program.console;
    RollerState state;
    do {
        drawScreen(console, state);
        askDice(console, state);
        state.previousRollShown = true;
        // The old results are already on the screen by now. Clearing them makes a die left out of
        // this roll appear as 0 in the next drawing instead of repeating an older throw.
        state.results.fill(0);
        console.playTone(3000, 0.4);
        console.playTone(2500, 0.4);
        console.playTone(3200, 0.4);
        console.setColours(9);
        for (int die = 0; die < diceCount && isInPlay(state, die); ++die) {
            rollDie(program, state, die);
        }
    } while (rollsAgain(console));
}

} // namespace orvex
