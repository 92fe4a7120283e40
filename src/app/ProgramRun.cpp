#include "app/ProgramRun.h"

#include "app/FatalErrorScreen.h"
#include "app/MainMenu.h"
#include "app/Program.h"
#include "console/Errors.h"

namespace orvex {

int runProgram(Program& program) {
    Next next = Next::MainMenuWithReset;
    try {
        while (next != Next::EndProgram) {
            try {
                next = mainMenu(program, next == Next::MainMenuWithReset);
            } catch (const RuntimeError&) {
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
