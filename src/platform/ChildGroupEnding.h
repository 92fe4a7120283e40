#pragma once

#include <sys/types.h>

namespace orvex {

// Ends a started command that leads a process group of its own: SIGTERM to the
// group, up to `seconds` for the leader to end, then SIGKILL to whatever is
// left of the group, and the leader reaped. Gives the leader's wait status, or
// -1 when it was not a child to reap. Safe to call in a signal handler.
int endChildGroup(pid_t leader, double seconds);

// While it lives, a signal that would end the program first ends the child's
// group as endChildGroup does, so that no command the program started outlives
// it; then the signal takes its course as it would have without this object
// (the terminal restored, the default action). Signals that were ignored stay
// ignored. One at a time: they are not nested.
class ChildGroupEnding {
  public:
    ChildGroupEnding(pid_t leader, double seconds);
    ~ChildGroupEnding();
    ChildGroupEnding(const ChildGroupEnding&) = delete;
    ChildGroupEnding& operator=(const ChildGroupEnding&) = delete;

    // Once a signal has ended and reaped the group, and with which wait status.
    bool endedBySignal() const;
    int statusAtEnd() const;
};

// Holds back the signals that end the program while it lives, so that a
// command can be started and watched before any of them is taken.
class EndingSignalsHeld {
  public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

  private:
    sigset_t previous_;
};

} // namespace orvex
