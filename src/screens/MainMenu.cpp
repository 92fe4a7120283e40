/*
 * Draws the main menu, asks for a number and runs the flow that belongs to it. The Next that comes
 * out tells the caller whether to show the menu again, with or without a full redraw, or to end
 * the program.
 */
#include "screens/MainMenu.h"

#include "console/LineInput.h"
#include "screens/CharacterPrinter.h"
#include "screens/CharacterViewer.h"
#include "screens/DiceRoller.h"
#include "screens/EntryForms.h"
#include "screens/ExitDialog.h"
#include "screens/FileDialogs.h"
#include "screens/Program.h"
#include "screens/SectionEditor.h"

#include <array>
#include <string_view>

namespace orvex {

namespace {

constexpr std::string_view menuHeader = "->   File Management              ";
constexpr std::array<std::string_view, 8> menuLines = {
    "Select:",
    "[1]   New File",
    "[2]   Edit File",
    "[3]   Read File",
    "[4]   Delete File",
    "[5]   Automatic dice roller",
    "[6]   Print Character Information",
    "[7]   Exit",
};

// The flow for a menu answer.
Next runChoice(Program& program, float choice) {
    // Whole numbers this small are exact in a float, so == is dependable here: "2" and "2.0" both
    // match 2, while 2.5 matches no choice.
    if (choice == 1) {
        return enterNewCharacter(program);
    }
    if (choice == 2) {
        return sectionEditor(program);
    }
    if (choice == 3) {
        return characterViewer(program);
    }
    if (choice == 4) {
        return deleteDialog(program);
    }
    if (choice == 5) {
        // The dice roller has no say in what follows: once it returns, the menu comes back with
        // the full redraw.
        diceRoller(program);
        return Next::MainMenuWithReset;
    }
    if (choice == 6) {
        return characterPrinter(program);
    }
    if (choice == 7) {
        return exitDialog(program);
    }
    if (choice > 7) {
        return Next::MainMenuWithReset;
    }
    // Left over are numbers below 7 that match no choice: 0, -2 or 2.5 end the program, whereas
    // 7.5 or 8 was caught above and only brings the menu back.
    return Next::EndProgram;
}

} // namespace

Next mainMenu(Program& program, bool fullReset) {
    program.unsavedWork(false);
    Console& console = program.console;
    if (fullReset) {
        console.resetScreen();
    }
    console.showSectionHeader(menuHeader);
    console.moveCursor(5, 1);
    for (const auto line : menuLines) {
        console.printLine(line);
    }
    return runChoice(program, askNumber(console, ""));
}

} // namespace orvex
