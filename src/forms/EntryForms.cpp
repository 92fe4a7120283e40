#include "forms/EntryForms.h"

namespace orvex {

// Not built yet: the choice comes straight back to the menu.
Next enterNewCharacter(Program&) { return Next::MainMenu; }

} // namespace orvex
