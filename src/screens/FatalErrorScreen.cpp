#include "screens/FatalErrorScreen.h"

#include "console/LineInput.h"
#include "screens/Program.h"
#include "text/CodePage437.h"

#include <array>
#include <string>
#include <string_view>

namespace orvex {

namespace {
constexpr std::array<std::string_view, 6> errorLines = {
    "                              Fatal System Error                             ",
    "                             An error has occured.                           ",
    "                          This may have been caused by                       ",
    "                          An incorrect filename or any                       ",
    "                             other system problem.                           ",
    "                             Program Will Restart.                           ",
};
constexpr std::string_view restartPrompt = "                         Press Return to restart program. ";
constexpr int reasonRow = 22;

// One line under the status bar, in the blue rows' own yellow on blue; the
// menu's full reset clears it with the rest of the screen.
void showReason(Console& console, std::string_view reason) {
    console.setTextWindow(reasonRow, reasonRow);
    console.setColours(14, 1);
    console.clearTextWindow();
    const std::string shown = codePage437OfUtf8(reason);
    console.printText(std::string_view(shown).substr(0, static_cast<std::size_t>(console.columns())));
}

} // namespace

Next fatalErrorScreen(Program& program, std::string_view reason) {
    Console& console = program.console;
    // Files are owned by objects that the failed flow's unwinding has already closed.
    console.setDisplayMode(DisplayMode::Text);
    showReason(console, reason);
    console.setTextWindow(10, 20);
    console.setColours(15, 5, 4);
    console.clearTextWindow();
    for (const auto line : errorLines) {
        console.printLine(line);
    }
    askText(console, restartPrompt);
    return Next::MainMenuWithReset;
}

} // namespace orvex
