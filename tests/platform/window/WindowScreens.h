#pragma once

#include "console/Frame.h"

namespace orvex::testing {

// Frames of the real program as it waits for a key: the main menu, and the
// dice roller asking for the number of dice.
Frame menuFrame();
Frame diceFrame();

} // namespace orvex::testing
