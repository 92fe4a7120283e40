#pragma once

#include "screens/Next.h"

namespace orvex {

struct Program;

// Main menu choice 3: load a file and list it on six pages.
Next characterViewer(Program& program);

} // namespace orvex
