#pragma once

#include "platform/sound/SoundOutput.h"

#include <memory>

namespace orvex {

// The tones played on the system's sound device through SDL2. Nothing (and
// no message) when there is no sound device: the program then runs silently.
std::unique_ptr<SoundOutput> openSdlSound();

} // namespace orvex
