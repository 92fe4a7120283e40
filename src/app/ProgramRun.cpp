#include "app/ProgramRun.h"

#include "screens/FatalErrorScreen.h"
#include "screens/MainMenu.h"
#include "screens/Program.h"
#include "screens/TitleSequence.h"
#include "text/Errors.h"

#include <exception>
#include <string>
#include <string_view>

namespace orvex {

namespace {

// What the screen says of a failure that is not one of the program's own run-time errors.
constexpr std::string_view unexpectedFailure = "an unexpected system problem";

Next recoverFrom(Program& program, std::string_view shown, std::string_view logged,
                 std::string_view shortenable = {}) {
    for (const auto& log : program.failureLogs) {
        log->record(logged);
    }
    return fatalErrorScreen(program, shown, shortenable);
}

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
            } catch (const RuntimeError& error) {
                next = recoverFrom(program, error.what(), error.what(), error.shortenable());
            } catch (const BreakRequested&) {
                throw;
            } catch (const std::exception& error) {
                // Anything else that goes wrong in a flow (memory, the system) gets the
                // same answer rather than ending the run with a broken screen.
                next = recoverFrom(program, unexpectedFailure,
                                   std::string(unexpectedFailure) + ": " + error.what());
            }
        }
    } catch (const BreakRequested&) {
        // "*Break*" is already on the screen.
    }
    program.console.present();
    return 0;
}

} // namespace orvex
