#pragma once

#include "screens/Next.h"

namespace orvex {

struct Program;

// The save question and, on a yes, the file to save as.
Next saveDialog(Program& program);

// Main menu choice 4: the file to delete and its confirmation.
Next deleteDialog(Program& program);

} // namespace orvex
