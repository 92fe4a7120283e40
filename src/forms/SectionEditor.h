#pragma once

#include "app/Next.h"

namespace orvex {

struct Program;

// Main menu choice 2: load a file, review one section, re-enter it and save.
Next sectionEditor(Program& program);

} // namespace orvex
