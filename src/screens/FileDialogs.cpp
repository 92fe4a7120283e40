/*
 * Runs the save and delete dialogs, which keep the typed name in the program's shared file name.
 * Saving asks for consent before the name, while deleting needs the name first so that the
 * confirmation can show it. Both lead back to the menu without a full reset, whatever the answer.
 */
#include "screens/FileDialogs.h"

#include "character/CharacterFile.h"
#include "console/LineInput.h"
#include "screens/Program.h"

#include <string_view>

namespace orvex {

namespace {

constexpr std::string_view saveHeader = "->   File Manager : Save                  ";
constexpr std::string_view saveQuestion = "   Save this file? [Y]/N";
constexpr std::string_view saveNamePrompt = "   File to save as";

constexpr std::string_view deleteHeader = "->   File Manager : Delete                  ";
constexpr std::string_view deleteNamePrompt = "   File to delete:";
constexpr std::string_view confirmationStart = "    Are you SURE you want to delete ";
constexpr std::string_view confirmationEnd = "?";
constexpr std::string_view deleteQuestion = " Y/N";

void startDialog(Console& console, std::string_view header) {
    console.showSectionHeader(header);
    console.moveCursor(5, 1);
    console.setColours(14, 3, 4);
}

} // namespace

Next saveDialog(Program& program) {
    Console& console = program.console;
    startDialog(console, saveHeader);
    if (isYes(askText(console, saveQuestion))) {
        // Reached only on a yes, so a refusal keeps the previous file name and leaves the record
        // in memory unsaved.
        program.fileName = askText(console, saveNamePrompt);
        writeCharacterFile(program.files, program.record, program.fileName);
    }
    return Next::MainMenu;
}

Next deleteDialog(Program& program) {
    Console& console = program.console;
    startDialog(console, deleteHeader);
    // Replaces the shared name before the confirmation, so it stays changed even when the deletion
    // is declined.
    program.fileName = askText(console, deleteNamePrompt);
    console.setColours(14, 5, 4);
    console.printText(confirmationStart);
    console.printText(program.fileName);
    console.printLine(confirmationEnd);
    if (isYes(askText(console, deleteQuestion))) {
        program.files.remove(program.fileName);
    }
    return Next::MainMenu;
}

} // namespace orvex
