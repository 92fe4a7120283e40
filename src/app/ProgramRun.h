#pragma once

#include <stdexcept>
#include <string>

namespace orvex {

struct Program;

enum class StartUp {
    WithTitle,     // the title sequence first, as the program always starts
    StraightToMenu // for runs that test what follows the title
};

// A failure before the error recovery is in place: the program ends with it.
class StartUpFailed : public std::runtime_error {
  public:
    explicit StartUpFailed(const std::string& what) : std::runtime_error(what) {}
};

// The program from its title to its end; returns the exit code. Throws
// StartUpFailed when the title cannot be shown.
int runProgram(Program& program, StartUp startUp = StartUp::WithTitle);

} // namespace orvex
