#pragma once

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

    virtual void present(const Frame& frame) = 0;
    // Blocks until a key is typed. Keys typed earlier are returned in order.
    virtual Key readKey() = 0;
    // Takes whatever input has already arrived, without waiting, and tells
    // whether Ctrl+C (or the closing of the window) is among it. Long waits
    // outside readKey ask this, so that the player can always leave.
    virtual bool breakRequested() = 0;

    // Monotonic time in seconds.
    virtual double now() = 0;
    virtual void waitUntil(double time) = 0;

    // A square wave of `frequency` Hz from `startTime` (on the now() clock) for `duration` seconds.
    virtual void startTone(double frequency, double startTime, double duration) = 0;

    virtual TimeOfDay timeOfDay() = 0;
};

} // namespace orvex
