/*
 * Loads the named file into the shared record and prints it after a yes; the file is read before
 * the printer question, so a refusal still leaves that character in memory.
 */
#include "screens/CharacterPrinter.h"

#include "character/CharacterFile.h"
#include "console/LineInput.h"
#include "printer/CharacterSheet.h"
#include "screens/Program.h"
#include "text/Errors.h"

#include <string_view>

namespace orvex {

namespace {
constexpr std::string_view fileToPrintPrompt = " File to Print";
constexpr std::string_view printerReadyPrompt = "Is printer ready on LPT1? [Y/n]";
constexpr std::string_view breakText = "*Break*";
} // namespace

Next characterPrinter(Program& program) {
    Console& console = program.console;
    program.fileName = askText(console, fileToPrintPrompt);
    readCharacterFile(program.files, program.record, program.fileName);
    const std::string answer = askText(console, printerReadyPrompt, PromptForm::Plain);
    if (!isYes(answer)) {
        return Next::MainMenuWithReset;
    }
    try {
        printCharacterSheet(program.record, program.printer);
    } catch (const BreakRequested&) {
        // Ctrl+C while the printer keeps the program waiting, answered as at a prompt.
        console.printText(breakText);
        console.present();
        // Rethrown so that the caller still sees the break; other exceptions from printing pass
        // through without the break text.
        throw;
    }
    return Next::MainMenu;
}

} // namespace orvex
