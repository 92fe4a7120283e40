#pragma once

#include "screens/Next.h"

namespace orvex {

struct Program;

// The entry screen of section 1 to 6: every prompt of the section in order,
// each answer stored in the record as soon as it is accepted.
void enterSection(Program& program, int sectionNumber);

// Main menu choice 1: the six entry sections, then the save dialog.
Next enterNewCharacter(Program& program);

} // namespace orvex
