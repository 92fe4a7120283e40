#pragma once

#include "console/Device.h"
#include "platform/sound/SoundOutput.h"
#include "platform/terminal/TerminalColours.h"
#include "platform/terminal/graphics/GraphicsDetection.h"

#include <memory>
#include <optional>

namespace orvex {

struct TerminalOptions {
    ColourDepth colours = ColourDepth::Automatic; // Automatic: from COLORTERM and TERM
    SoundOutput* sound = nullptr;                 // where tones go; none: silence
    GraphicsChoice graphics = GraphicsChoice::Automatic;
    std::optional<TerminalEnvironment> environment; // none: from TERM, COLORTERM, TMUX and STY,
                                                    // with programVariables
    TerminalProgramVariables programVariables;      // as the program's environment has them
    bool paintBorder = false;                       // the margin in the border colour, not the terminal's own
};

// The device for a text terminal on standard input and output. Throws
// std::runtime_error with a clear message when either is not a terminal.
std::unique_ptr<Device> openTerminalDevice(const TerminalOptions& options);

} // namespace orvex
