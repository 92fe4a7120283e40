// The entry points of the window and sound module (see SdlModuleEntry.h).
#include "platform/SdlModuleEntry.h"

#include "platform/window/SdlSound.h"
#include "platform/window/WindowDevice.h"

#include <cstdio>
#include <exception>
#include <type_traits>

namespace orvex {
namespace {

// Nothing may throw across the module's edge; a failure becomes the error text.
Device* openWindowDevice(const WindowOptions* options, char* error, std::size_t errorSize) noexcept {
    try {
        return new WindowDevice(*options);
    } catch (const std::exception& failure) {
        std::snprintf(error, errorSize, "%s", failure.what());
    } catch (...) {
        std::snprintf(error, errorSize, "%s", "cannot open a window");
    }
    return nullptr;
}

SoundOutput* openSound() noexcept {
    try {
        return openSdlSound().release();
    } catch (...) {
        return nullptr; // no sound is the program's answer to a failing sound device
    }
}

} // namespace
} // namespace orvex

extern "C" {

__attribute__((visibility("default"))) orvex::Device*
orvexOpenWindowDevice(const orvex::WindowOptions* options, char* error, std::size_t errorSize) noexcept {
    return orvex::openWindowDevice(options, error, errorSize);
}

__attribute__((visibility("default"))) orvex::SoundOutput* orvexOpenSound() noexcept {
    return orvex::openSound();
}
}

// The program looks these up by name; their types must be the ones it calls them by.
static_assert(std::is_same_v<decltype(&orvexOpenWindowDevice), orvex::OpenWindowDevice>);
static_assert(std::is_same_v<decltype(&orvexOpenSound), orvex::OpenSound>);
