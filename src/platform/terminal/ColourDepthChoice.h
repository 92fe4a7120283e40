#pragma once

#include "platform/terminal/TerminalColours.h"
#include "platform/terminal/graphics/GraphicsDetection.h"

#include <optional>
#include <string>

namespace orvex {

// What the environment says about the terminal, from the values of TERM,
// COLORTERM, NO_COLOR, TMUX and STY as the program found them (each may be
// null: not set).
TerminalEnvironment terminalEnvironmentOf(const char* term, const char* colorTerm, const char* noColor,
                                          const char* tmux, const char* sty);

// The colour depth of a run: what --colours asked for; else none at all where
// NO_COLOR is set; else what COLORTERM and TERM say, raised to 24-bit colour
// when the terminal's answer to the version query (`version`, none before it
// came) names one that shows it.
ColourDepth colourDepthFor(ColourDepth asked, const TerminalEnvironment& environment,
                           const std::optional<std::string>& version = std::nullopt);

} // namespace orvex
