#include "app/ProgramRun.h"

#include "app/FatalErrorScreen.h"
#include "app/MainMenu.h"
#include "app/Program.h"
#include "console/Errors.h"

#include <exception>

namespace orvex {

int runProgram(Program& program) {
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
