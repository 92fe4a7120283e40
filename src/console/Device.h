#pragma once

#include "console/ChangedRows.h"
#include "console/Frame.h"
#include "console/Key.h"

namespace orvex {

struct TimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
};

// How the display, the keyboard, the speaker and the clock are reached. The
// console hands over a complete frame before every wait.
class Device {
  public:
    virtual ~Device() = default;

    // `changed` holds every row in which `frame` may differ from the frame
    // presented before, so a device need work out only those again.
    virtual void present(const Frame& frame, const ChangedRows& changed) = 0;
    // A frame of which nothing is known: every row may have changed.
    void present(const Frame& frame) { present(frame, ChangedRows::all()); }
    // Blocks until a key is typed. Keys typed earlier are returned in order,
    // but a Break comes ahead of them: once Ctrl+C (or the closing of the
    // window) has arrived, every call returns Break, since the run is ending.
    virtual Key readKey() = 0;
    // Takes whatever input has already arrived, without waiting, and tells
    // whether a Break is among it; once it is, it stays so. Waits outside
    // readKey ask this, so that the player can always leave. Cheap enough to
    // ask often. A Break also silences the tones already started.
    virtual bool breakRequested() = 0;

    // Monotonic time in seconds.
    virtual double now() = 0;
    // Returns at `time`, or at once when a Break has arrived (breakRequested()
    // then tells so).
    virtual void waitUntil(double time) = 0;

    // A square wave of `frequency` Hz from `startTime` (on the now() clock) for `duration` seconds.
    virtual void startTone(double frequency, double startTime, double duration) = 0;
    // The short beep that refuses a key: a tone like any other, unless the
    // device has a sound of its own for it (a terminal's bell).
    virtual void startRefusalTone(double frequency, double startTime, double duration) {
        startTone(frequency, startTime, duration);
    }

    virtual TimeOfDay timeOfDay() = 0;
};

} // namespace orvex
