#pragma once

#include "platform/sound/SoundOutput.h"
#include "platform/terminal/TerminalColours.h"
#include "platform/terminal/graphics/GraphicsDetection.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// What the command line asks for. With no options the program behaves as
// the original: it takes nothing from its command line.
struct Options {
    enum class Action { Run, ShowHelp, ShowVersion, Fail };
    Action action = Action::Run;
    std::string error; // for Action::Fail: one line saying what was wrong

    enum class Display {
        Automatic, // the terminal when started from one, otherwise a window
        Terminal,
        Window,
    };
    Display display = Display::Automatic;
    ColourDepth colours = ColourDepth::Automatic;        // Automatic: from COLORTERM and TERM
    GraphicsChoice graphics = GraphicsChoice::Automatic; // how the graphics screens reach a terminal
    bool mute = false;
    enum class Sound {
        Automatic, // the terminal's own over ssh, otherwise the system's sound device
        Local,     // the system's sound device, of the machine the program runs on
        Terminal,  // notes for the terminal to play (DECPS), or its bell for a refused key
        Off,
    };
    Sound sound = Sound::Automatic;
    SpeakerVoice speaker = SpeakerVoice::PcSpeaker;
    bool border = false;                // a terminal's margin in the PC's border colour
    std::optional<std::string> printer; // FILE, "lp" or "lp:QUEUE"
    std::optional<std::string> logFile; // where the reason of every failure is added
};

Options parseOptions(const std::vector<std::string_view>& arguments);
std::string usageText();
std::string versionText();

} // namespace orvex
