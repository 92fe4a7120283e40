#pragma once

#include "console/Device.h"

#include <cstddef>

namespace orvex {

struct WindowOptions;

// The window device lives in a module of its own that the program opens only
// for a window, so that a run in the terminal never loads the display
// libraries. This is the module's entry point, looked up by name.
inline constexpr const char* openWindowDeviceEntry = "orvexOpenWindowDevice";

// A new window device, or nullptr with the reason written into `error`.
using OpenWindowDevice = Device* (*)(const WindowOptions* options, char* error,
                                     std::size_t errorSize) noexcept;
} // namespace orvex
