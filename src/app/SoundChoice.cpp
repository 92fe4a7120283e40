/*
 * Decides where the tones play from the options and two facts the caller passes in; it reads no
 * environment itself.
 */
#include "app/SoundChoice.h"

namespace orvex {

SoundPlace soundPlaceFor(const Options& options, bool terminalDisplay, bool overSsh) {
    // Tested first, so --mute wins over --sound local.
    if (options.mute) {
        return SoundPlace::Nowhere;
    }
    switch (options.sound) {
    case Options::Sound::Off:
        return SoundPlace::Nowhere;
    case Options::Sound::Local:
        return SoundPlace::Local;
    case Options::Sound::Terminal:
        // A window has no terminal to play them.
        return terminalDisplay ? SoundPlace::Terminal : SoundPlace::Nowhere;
    case Options::Sound::Automatic:
        break;
    }
    // A window started over ssh still gets Local.
    return terminalDisplay && overSsh ? SoundPlace::Terminal : SoundPlace::Local;
}

bool startedOverSsh(const char* connection, const char* tty) {
    // A variable set to empty text counts as unset.
    const auto set = [](const char* value) { return value != nullptr && *value != '\0'; };
    return set(connection) || set(tty);
}

} // namespace orvex
