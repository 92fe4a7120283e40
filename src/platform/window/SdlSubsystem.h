#pragma once

#include <cstdint>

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

} // namespace orvex
