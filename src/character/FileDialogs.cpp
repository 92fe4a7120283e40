#include "character/FileDialogs.h"

namespace orvex {

// Not built yet: both dialogs come straight back to the menu.
Next saveDialog(Program&) { return Next::MainMenu; }
Next deleteDialog(Program&) { return Next::MainMenu; }

} // namespace orvex
