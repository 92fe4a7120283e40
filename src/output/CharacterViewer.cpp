#include "output/CharacterViewer.h"

namespace orvex {

// Not built yet: the choice comes straight back to the menu.
Next characterViewer(Program&) { return Next::MainMenu; }

} // namespace orvex
