#pragma once

#include "screens/Next.h"

namespace orvex {

struct Program;

// One pass of the main loop: draws the menu, reads a choice and runs its flow.
Next mainMenu(Program& program, bool fullReset);

// The flow for a menu answer already in `program.menuChoice`.
Next dispatchMenuChoice(Program& program);

} // namespace orvex
