#include "forms/SectionEditor.h"

namespace orvex {

// Not built yet: the choice comes straight back to the menu.
Next sectionEditor(Program&) { return Next::MainMenu; }

} // namespace orvex
