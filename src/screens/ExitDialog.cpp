/*
 * Asks for confirmation in a band on rows 10 to 20 and ends the program on a yes, clearing the
 * band first.
 */
#include "screens/ExitDialog.h"

#include "console/LineInput.h"
#include "screens/Program.h"

#include <string_view>

namespace orvex {

namespace {
constexpr std::string_view exitTitle =
    "                                Exit Program                                ";
constexpr std::string_view exitWarning =
    "                     If you exit now, all data will be lost.                 ";
constexpr std::string_view exitPrompt = "                                 Exit: [Y]/n:";
} // namespace

Next exitDialog(Program& program) {
    Console& console = program.console;
    console.setTextWindow(10, 20);
    console.setColours(15, 6, 4);
    console.clearTextWindow();
    console.printLine(exitTitle);
    console.printLine(exitWarning);
    if (isYes(askText(console, exitPrompt))) {
        console.clearTextWindow();
        return Next::EndProgram;
    }
    // The band's text window and colours are still set after a refusal, so the menu is requested
    // with a full reset.
    return Next::MainMenuWithReset;
}

} // namespace orvex
