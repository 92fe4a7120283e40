// The entry point of the window module (see SdlModuleEntry.h).
#include "platform/SdlModuleEntry.h"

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

} // namespace
} // namespace orvex

extern "C" {

__attribute__((visibility("default"))) orvex::Device*
orvexOpenWindowDevice(const orvex::WindowOptions* options, char* error, std::size_t errorSize) noexcept {
    return orvex::openWindowDevice(options, error, errorSize);
}
}

// The program looks it up by name; its type must be the one it calls it by.
static_assert(std::is_same_v<decltype(&orvexOpenWindowDevice), orvex::OpenWindowDevice>);
