#pragma once

#include "screens/Next.h"

namespace orvex {

struct Program;

// One pass of the main loop: draws the menu, reads a choice and runs its flow.
Next mainMenu(Program& program, bool fullReset);

} // namespace orvex
