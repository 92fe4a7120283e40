#pragma once

#include "app/Next.h"

namespace orvex {

struct Program;

// Main menu choice 1: the six entry sections, then the save dialog.
Next enterNewCharacter(Program& program);

} // namespace orvex
