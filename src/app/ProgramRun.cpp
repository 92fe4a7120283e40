#include "app/ProgramRun.h"

#include "screens/FatalErrorScreen.h"
#include "screens/MainMenu.h"
#include "screens/Program.h"
#include "screens/TitleSequence.h"
#include "text/Errors.h"

#include <exception>

namespace orvex {

namespace {

// Returns false when the player broke off the title.
bool showTitle(Program& program) {
    try {
        titleSequence(program);
        program.console.clearScreen();
        return true;
    } catch (const BreakRequested&) {
        return false;
    } catch (const std::exception& error) {
        throw StartUpFailed(error.what());
    }
}

} // namespace

int runProgram(Program& program, StartUp startUp) {
    if (startUp == StartUp::WithTitle && !showTitle(program)) {
        program.console.present();
        return 0;
    }
    Next next = Next::MainMenuWithReset;
    try {
        while (next != Next::EndProgram) {
            try {
                next = mainMenu(program, next == Next::MainMenuWithReset);
            } catch (const RuntimeError&) {
                next = fatalErrorScreen(program);
            } catch (const BreakRequested&) {
                throw;
            } catch (const std::exception&) {
                // Anything else that goes wrong in a flow (memory, the system) gets the
                // same answer rather than ending the run with a broken screen.
                next = fatalErrorScreen(program);
            }
        }
    } catch (const BreakRequested&) {
        // "*Break*" is already on the screen.
    }
    program.console.present();
    return 0;
}

} // namespace orvex
