#pragma once

#include "console/Palette16.h"

#include <string>

namespace orvex {

// How many colours the terminal can show, and so which escape sequences set them.
// Monochrome: none at all, reverse video and bold instead (NO_COLOR).
enum class ColourDepth { Automatic, TrueColour, Colours256, Colours16, Monochrome };

// From the values of COLORTERM and TERM (either may be null).
ColourDepth detectColourDepth(const char* colorTerm, const char* term);

// Whether the terminal's own name may raise the depth chosen at start: only a depth
// found by guessing, and never a monochrome picture that NO_COLOR asked for.
bool terminalMayRaiseColourDepth(ColourDepth requested, ColourDepth chosen);

// The nearest of the xterm colours 16-255 (the 6x6x6 cube and the grey ramp,
// whose values are fixed; 0-15 follow the user's theme and are not used).
int nearestXterm256(Rgb colour);

// The nearest of the 16 PC colours, by colour number.
int nearestPcColour(Rgb colour);

// The ANSI colour index (0-7) of a PC colour number's dark variant: the PC
// counts blue, green, cyan, red; ANSI counts red, green, yellow, blue.
int ansiOfPcColour(int pcColour);

// Appends the SGR sequence that sets both colours. `depth` is not Automatic.
void appendColours(std::string& out, Rgb foreground, Rgb background, ColourDepth depth);
// The same for one of them; not for Monochrome, which sets both at once.
void appendForeground(std::string& out, Rgb foreground, ColourDepth depth);
void appendBackground(std::string& out, Rgb background, ColourDepth depth);

} // namespace orvex
