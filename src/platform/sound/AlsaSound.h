#pragma once

#include "platform/sound/SoundOutput.h"

#include <memory>

namespace orvex {

// The tones played on the system's default sound device. Nothing, and
// nothing left loaded, when there is none: the program then runs silently.
// While no tone sounds or is to come, the device is stopped and its thread
// sleeps. `clock` reads the time the tones are given in.
using SoundClock = double (*)();
std::unique_ptr<SoundOutput> openAlsaSound(SoundClock clock, SpeakerVoice voice = SpeakerVoice::PcSpeaker);

} // namespace orvex
