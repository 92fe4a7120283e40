#include "screens/FatalErrorScreen.h"

#include "screens/Program.h"
#include "console/LineInput.h"

#include <array>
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
} // namespace

Next fatalErrorScreen(Program& program) {
    Console& console = program.console;
    // Files are owned by objects that the failed flow's unwinding has already closed.
    console.setDisplayMode(DisplayMode::Text);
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
