#pragma once

#include "screens/Next.h"

#include <optional>

namespace orvex {

struct Program;

// Main menu choice 2: load a file, review one section, re-enter it and save.
Next sectionEditor(Program& program);

// The section menu over the kept file-name row and its dispatch. Nothing when
// the player declined a review: the editor then starts over with a new load.
std::optional<Next> sectionMenu(Program& program);

// Section 1 to 6 listed with the change question; any answer but exactly "n"
// or "N" re-enters the section and goes on to the save dialog. Nothing on a no.
std::optional<Next> reviewSection(Program& program, int sectionNumber);

} // namespace orvex
