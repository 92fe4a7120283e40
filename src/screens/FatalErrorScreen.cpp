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
// Code page 437 has no ellipsis of its own.
constexpr std::string_view ellipsis = "...";
// Of a shortened name, at least this much stays on either side (its quote and a character).
constexpr std::size_t keptAtEachEnd = 2;

// One line under the status bar, in the blue rows' own yellow on blue; the
// menu's full reset clears it with the rest of the screen.
void showReason(Console& console, std::string_view reason, std::string_view shortenable) {
    console.setTextWindow(reasonRow, reasonRow);
    console.setColours(14, 1);
    console.clearTextWindow();
    const std::string shown = shortenedToFit(codePage437OfUtf8(reason), codePage437OfUtf8(shortenable),
                                             static_cast<std::size_t>(console.columns()));
    console.printText(std::string_view(shown).substr(0, static_cast<std::size_t>(console.columns())));
}

} // namespace

std::string shortenedToFit(std::string_view text, std::string_view part, std::size_t width) {
    const std::size_t at = part.empty() ? std::string_view::npos : text.find(part);
    if (text.size() <= width || at == std::string_view::npos ||
        part.size() <= 2 * keptAtEachEnd + ellipsis.size()) {
        return std::string(text);
    }
    const std::size_t excess = text.size() - width;
    const std::size_t leastKept = 2 * keptAtEachEnd;
    const std::size_t room = part.size() - ellipsis.size();
    const std::size_t kept = room > excess + leastKept ? room - excess : leastKept;
    const std::size_t head = (kept + 1) / 2;
    const std::size_t tail = kept - head;
    return std::string(text.substr(0, at)) + std::string(part.substr(0, head)) + std::string(ellipsis) +
           std::string(part.substr(part.size() - tail)) + std::string(text.substr(at + part.size()));
}

Next fatalErrorScreen(Program& program, std::string_view reason, std::string_view shortenable) {
    Console& console = program.console;
    // Files are owned by objects that the failed flow's unwinding has already closed.
    console.setDisplayMode(DisplayMode::Text);
    showReason(console, reason, shortenable);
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
