#pragma once

#include "console/Device.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvex {

struct WindowOptions;

// The window module, opened on first need and never closed: the device it
// makes runs its code until the program ends.
// Why the module at `place` cannot be loaded, from what dlopen said: where it
// lacks the SDL2 library, the package to install for it.
std::string moduleLoadFailure(std::string_view place, std::string_view why);

class SdlModule {
  public:
    // The module is missing or broken.
    struct NotLoaded : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Looks beside the program and in the installed module folder. Throws
    // NotLoaded saying why when the module cannot be opened.
    static SdlModule open();

    // Throws std::runtime_error with the reason when no window can be opened.
    std::unique_ptr<Device> openWindowDevice(const WindowOptions& options) const;

  private:
    explicit SdlModule(void* handle) : handle_(handle) {}
    void* entry(const char* name) const;

    void* handle_;
};

} // namespace orvex
