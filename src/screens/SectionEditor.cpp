/*
 * Loads a character file and offers its sections for review, re-entry and saving. Control passes
 * from sectionEditor through sectionMenu to reviewSection, and their optional result steers the
 * loop. An empty result starts over with a new file name, while a value leaves the editor and
 * tells the main loop what follows.
 */
#include "screens/SectionEditor.h"

#include "character/CharacterFile.h"
#include "character/SectionTable.h"
#include "console/LineInput.h"
#include "screens/EntryForms.h"
#include "screens/FileDialogs.h"
#include "screens/Program.h"
#include "screens/SectionScreen.h"

#include <array>
#include <cmath>
#include <string_view>

namespace orvex {

namespace {

constexpr std::string_view editorHeader = "->   File Editor                           ";
constexpr std::string_view fileNamePrompt = "   File to Edit";
constexpr std::array<std::string_view, 8> menuLines = {
    "Section to Edit:",           "[1]    Occ/Rcc Part 1     ", "[2]    Occ/Rcc Part 2     ",
    "[3]    Hand-to-Hand Combat", "[4]    Saving Throws      ", "[5]    Skills             ",
    "[6]    Cybernetics/Bionics", "[7]    Exit               ",
};
constexpr std::string_view choicePrompt = "Select::>";
constexpr std::string_view changeQuestion = "Change these? [Y]/n";
constexpr float exitChoice = 7;

bool isSectionChoice(float choice) {
    // The comparison with floor rejects fractions such as 2.5, so the later cast to int loses
    // nothing and yields a valid section number.
    return choice >= 1 && choice <= static_cast<float>(sections().size()) && choice == std::floor(choice);
}

// The start screen: header, the file to edit and its load.
void loadFileToEdit(Program& program) {
    Console& console = program.console;
    console.showSectionHeader(editorHeader);
    console.moveCursor(5, 1);
    console.setColours(15, 1, 4);
    program.fileName = askText(console, fileNamePrompt);
    readCharacterFile(program.files, program.record, program.fileName);
}

} // namespace

Next sectionEditor(Program& program) {
    while (true) {
        loadFileToEdit(program);
        if (const std::optional<Next> next = sectionMenu(program)) {
            return *next;
        }
    }
}

std::optional<Next> sectionMenu(Program& program) {
    Console& console = program.console;
    // Written over the file-name question, whose typed name stays visible behind the heading.
    console.moveCursor(5, 1);
    for (const auto line : menuLines) {
        console.printLine(line);
    }
    const float choice = askNumber(console, choicePrompt);
    if (isSectionChoice(choice)) {
        return reviewSection(program, static_cast<int>(choice));
    }
    if (choice == exitChoice) {
        return Next::MainMenu;
    }
    // Reached by answers such as 0, 2.5 or 8. Unlike in the main menu, a number above 7 ends the
    // program here too.
    return Next::EndProgram;
}

std::optional<Next> reviewSection(Program& program, int sectionNumber) {
    drawSectionPage(program, section(sectionNumber));
    if (isNo(askText(program.console, changeQuestion))) {
        return std::nullopt;
    }
    // Re-entry overwrites the shared record before the save question is asked, so refusing to save
    // leaves the file as it was but keeps the new answers in memory.
    enterSection(program, sectionNumber);
    return saveDialog(program);
}

} // namespace orvex
