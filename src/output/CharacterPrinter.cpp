#include "output/CharacterPrinter.h"

namespace orvex {

// Not built yet: the choice comes straight back to the menu.
Next characterPrinter(Program&) { return Next::MainMenu; }

} // namespace orvex
