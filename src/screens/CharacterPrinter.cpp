#include "screens/CharacterPrinter.h"

#include "screens/Program.h"
#include "character/CharacterFile.h"
#include "console/LineInput.h"
#include "printer/CharacterSheet.h"

#include <string_view>

namespace orvex {

namespace {
constexpr std::string_view fileToPrintPrompt = " File to Print";
constexpr std::string_view printerReadyPrompt = "Is printer ready on LPT1? [Y/n]";
} // namespace

Next characterPrinter(Program& program) {
    Console& console = program.console;
    program.fileName = askText(console, fileToPrintPrompt);
    readCharacterFile(program.files, program.record, program.fileName);
    const std::string answer = askText(console, printerReadyPrompt, PromptForm::Plain);
    if (!isYes(answer)) {
        return Next::MainMenuWithReset;
    }
    printCharacterSheet(program.record, program.printer);
    return Next::MainMenu;
}

} // namespace orvex
