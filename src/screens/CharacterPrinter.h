#pragma once

#include "screens/Next.h"

namespace orvex {

struct Program;

// Main menu choice 6: load a file and print the character sheet.
Next characterPrinter(Program& program);

} // namespace orvex
