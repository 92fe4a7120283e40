#pragma once

#include <string>
#include <vector>

namespace orvex {

// Where a sound device could be, as the environment tells it (read by the
// caller): the places a sound server listens at and ALSA's configuration.
struct SoundPlaces {
    std::string runtimeDirectory;           // XDG_RUNTIME_DIR: the servers' sockets are there
    std::string pulseServer;                // PULSE_SERVER, when set
    std::vector<std::string> configuration; // ALSA's configuration files that may name the default device
    std::string deviceFolder = "/dev/snd";  // the sound cards' device files
};

// Whether a sound device may open: asked before the sound library is
// loaded, because a sound server's client library, once loaded to find that
// no server runs, cannot be unloaded again (it is linked not to be), and
// brings some twenty libraries with it. A server that answers at one of its
// sockets means yes; a configuration that sends the default device to a
// server that does not answer means no; otherwise a sound card, or a
// configuration of one's own (which may name any device), means yes.
bool soundMayOpen(const SoundPlaces& places);

// ALSA's configuration files that a run reads besides the system's own:
// ALSA_CONFIG_PATH's (which replace every other) or ~/.asoundrc and /etc/asound.conf.
std::vector<std::string> alsaConfigurationFiles(const char* configPath, const char* home);

} // namespace orvex
