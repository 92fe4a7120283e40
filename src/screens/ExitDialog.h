#pragma once

#include "screens/Next.h"

namespace orvex {

struct Program;

// Main menu choice 7: ends the program on a yes.
Next exitDialog(Program& program);

} // namespace orvex
