#pragma once

namespace orvex {

struct Program;

// The main loop from the first menu to the end of the program; returns the exit code.
int runProgram(Program& program);

} // namespace orvex
