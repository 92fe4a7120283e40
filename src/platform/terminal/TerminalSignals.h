#pragma once

#include <termios.h>

namespace orvex {

// The signal handling of the terminal device, for as long as the object lives.
// Every signal that would end the process (interrupt, terminate, hang-up,
// quit, the crash signals, the user, timer and limit signals) restores the
// terminal to `original` before the process dies with the default action. Resizes, resumes and stop requests
// are reported through a pipe that the device polls, since their handling is not async-signal-safe.
class TerminalSignals {
  public:
    explicit TerminalSignals(const termios& original);
    ~TerminalSignals();
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // Readable while some signal waits to be taken.
    int wakeDescriptor() const;

    struct Pending {
        bool resized = false;
        bool continued = false;
        bool stopRequested = false; // SIGTSTP sent by another process
    };
    Pending take();

    // Stops the process as the shell's job control expects and returns once
    // it is continued. The caller restores the terminal before and after.
    void stopProcess();
};

} // namespace orvex
