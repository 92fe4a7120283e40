/*
 * Gathers the terminal's identifying variables from the environment, reading an unset one as empty
 * text.
 */
#include "app/TerminalVariables.h"

#include <cstdlib>

namespace orvex {
namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

TerminalProgramVariables terminalProgramVariables() {
    // TMUX_PANE is passed on only while TMUX is set and not empty.
    return TerminalProgramVariables{variable("VTE_VERSION"), variable("TERM_PROGRAM"),
                                    variable("TERM_PROGRAM_VERSION"),
                                    variable("TMUX").empty() ? "" : variable("TMUX_PANE")};
}

} // namespace orvex
