#pragma once

#include "screens/Next.h"

namespace orvex {

struct Program;

// The one answer to every run-time error: the message band, then the menu.
Next fatalErrorScreen(Program& program);

} // namespace orvex
