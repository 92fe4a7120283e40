#pragma once

#include "console/Device.h"
#include "console/FontSource.h"
#include "platform/sound/SoundOutput.h"
#include "platform/terminal/TerminalColours.h"
#include "platform/terminal/graphics/GraphicsDetection.h"

#include <functional>
#include <memory>

namespace orvex {

struct TerminalOptions {
    ColourDepth colours = ColourDepth::Automatic; // Automatic: from the environment (colourDepthFor)
    SoundOutput* sound = nullptr;                 // where tones go; none: silence
    GraphicsChoice graphics = GraphicsChoice::Automatic;
    TerminalEnvironment environment; // what the environment says (terminalEnvironmentOf)
    bool paintBorder = false;        // the margin in the border colour, not the terminal's own
    FontSource* fonts = nullptr;     // text for the whole screen as an image; none: no such image
    // Told what the terminal said about itself, once it has answered (or the time for it is up).
    std::function<void(const TerminalAnswers&)> answered;
};

// The device for a text terminal on standard input and output. Throws
// std::runtime_error with a clear message when either is not a terminal.
std::unique_ptr<Device> openTerminalDevice(const TerminalOptions& options);

} // namespace orvex
