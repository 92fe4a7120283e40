/*
 * Loads the named file into the shared record and shows its sections one page at a time, in table
 * order.
 */
#include "screens/CharacterViewer.h"

#include "character/CharacterFile.h"
#include "character/SectionTable.h"
#include "console/LineInput.h"
#include "screens/Program.h"
#include "screens/SectionScreen.h"

#include <string_view>

namespace orvex {

namespace {
constexpr std::string_view fileNamePrompt = "   File to load";
} // namespace

Next characterViewer(Program& program) {
    Console& console = program.console;
    program.fileName = askText(console, fileNamePrompt);
    readCharacterFile(program.files, program.record, program.fileName);
    for (const Section& page : sections()) {
        drawSectionPage(program, page);
        // The number is discarded; asking for it merely holds the page until the player answers.
        askNumber(console, "");
    }
    return Next::MainMenu;
}

} // namespace orvex
