#pragma once

#include "platform/terminal/graphics/TerminalQueries.h"

#include <initializer_list>
#include <optional>
#include <string_view>
#include <termios.h>

namespace orvex {

// The terminal's settings for a program that reads every key as it comes and draws itself.
termios rawModeOf(termios mode);

// The settings of standard input; throws where it has none.
termios currentMode();

// Writes all of `bytes` to standard output; a terminal that refuses is gone, and nothing more can be shown.
void writeToTerminal(std::string_view bytes);

struct WindowSize {
    int width = 0;
    int height = 0;
    std::optional<PixelSize> pixels; // nothing where the size could not be read
};

// The terminal's size from the kernel; 80x25 where it has none.
WindowSize windowSize();

// The earliest of the times given, if any.
std::optional<double> earliest(std::initializer_list<std::optional<double>> times);

// A poll's time-out in milliseconds until `until` (-1: no end), from `now`.
int pollTimeout(std::optional<double> until, double now);

} // namespace orvex
