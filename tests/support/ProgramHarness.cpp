/*
 * Runs the program to its end, or until the keys run out, which leaves exitCode unchanged.
 */
#include "support/ProgramHarness.h"

#include "app/ProgramRun.h"

namespace orvex::testing {

bool ProgramHarness::run() {
    try {
        exitCode = runProgram(program, startUp);
        return true;
    } catch (const ScriptExhausted&) {
        return false;
    }
}

} // namespace orvex::testing
