#pragma once

#include "platform/terminal/graphics/GraphicsDetection.h"

namespace orvex {

// The variables by which the terminal the program runs in names itself.
TerminalProgramVariables terminalProgramVariables();

} // namespace orvex
