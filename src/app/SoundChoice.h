#pragma once

#include "app/Options.h"

namespace orvex {

enum class SoundPlace {
    Nowhere,
    Local,    // the sound device of the machine the program runs on
    Terminal, // the terminal the player sits at
};

// Where the tones go. Over ssh the machine's own sound device is in another
// room, so by default a terminal run sends them to the terminal instead.
SoundPlace soundPlaceFor(const Options& options, bool terminalDisplay, bool overSsh);

// Whether the program was started through ssh, from its SSH_CONNECTION and SSH_TTY.
bool startedOverSsh(const char* connection, const char* tty);

} // namespace orvex
