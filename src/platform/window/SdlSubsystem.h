#pragma once

#include <cstdint>
#include <string_view>

namespace orvex {

// Initialises one SDL2 subsystem for as long as the object lives. SDL's own
// signal handlers stay off: the devices decide what a signal means.
class SdlSubsystem {
  public:
    explicit SdlSubsystem(std::uint32_t flags);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    bool ready() const { return ready_; }

  private:
    std::uint32_t flags_;
    bool ready_ = false;
};

// SDL falls back to video drivers that show nothing ("offscreen", "dummy" and
// its "evdev" form) when no display can be reached; a window nobody sees would
// keep the program running for ever. True when `current` is one of them and
// `asked` (SDL_VIDEODRIVER: none, or a comma-separated list) does not name it.
bool invisibleDriverNotAskedFor(std::string_view current, std::string_view asked);

} // namespace orvex
