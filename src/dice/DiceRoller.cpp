#include "dice/DiceRoller.h"

namespace orvex {

// Not built yet: the choice comes straight back to the menu.
void diceRoller(Program&) {}

} // namespace orvex
