#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace orvex {

// How long a printer may take to accept one line of a sheet (or one print job)
// before the program gives up on it.
inline constexpr double printerAnswerSeconds = 10;

// What a printer destination may wait for, and how it learns meanwhile that
// the player wants to leave (Ctrl+C, the window closed).
struct PrinterPatience {
    double seconds = printerAnswerSeconds;
    std::function<bool()> breakRequested; // none: nothing breaks the wait off
};

// One bounded wait of a printer destination, in short slices so that the
// player is heard.
class PrinterWait {
  public:
    explicit PrinterWait(const PrinterPatience& patience);

    // Sleeps one slice, less when `writable` (a descriptor, or -1) can take
    // bytes again first. False once the time is up. Throws BreakRequested
    // when the player asks to leave.
    bool waitSlice(int writable = -1);
    // As waitSlice, less when `readable` has bytes to take first.
    bool waitSliceForInput(int readable);

  private:
    bool waitSliceFor(int descriptor, short events);

    const PrinterPatience& patience_;
    std::chrono::steady_clock::time_point deadline_;
    bool saidReady_ = false;
};

} // namespace orvex
