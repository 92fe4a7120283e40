#pragma once

namespace orvex {

struct Program;

// The animated title in the 320x200 mode; returns once Esc has been pressed,
// with the picture still shown. Ctrl+C (or closing the window) ends the run.
void titleSequence(Program& program);

} // namespace orvex
