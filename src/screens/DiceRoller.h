#pragma once

namespace orvex {

struct Program;

// Main menu choice 5: the dice roller's graphics screen until the player leaves.
void diceRoller(Program& program);

} // namespace orvex
