#pragma once

#include "console/Device.h"
#include "platform/sound/SoundOutput.h"

#include <cstddef>

namespace orvex {

struct WindowOptions;

// The window device and the sound output live in a module of their own that
// the program opens only when it needs one of them, so that a run without
// them never loads the display and sound libraries. These are the module's
// two entry points, looked up by name.
inline constexpr const char* openWindowDeviceEntry = "orvexOpenWindowDevice";
inline constexpr const char* openSoundEntry = "orvexOpenSound";

// A new window device, or nullptr with the reason written into `error`.
using OpenWindowDevice = Device* (*)(const WindowOptions* options, char* error,
                                     std::size_t errorSize) noexcept;
// The sound output, or nullptr when there is no sound device.
using OpenSound = SoundOutput* (*)() noexcept;

} // namespace orvex
