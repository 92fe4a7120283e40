#pragma once

#include "console/Device.h"
#include "platform/sound/SoundOutput.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace orvex {

struct WindowOptions;

// The window and sound module, opened on first need and never closed: the
// devices it makes run its code until the program ends.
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
    // Nothing when there is no sound device.
    std::unique_ptr<SoundOutput> openSound() const;

  private:
    explicit SdlModule(void* handle) : handle_(handle) {}
    void* entry(const char* name) const;

    void* handle_;
};

} // namespace orvex
