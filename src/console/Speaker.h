#pragma once

namespace orvex {

class Device;

// What a tone is for: most announce or accompany something; one refuses a key.
enum class ToneUse { Sound, Refusal };

// The PC speaker's tone queue: a tone starts only when the one before it has
// ended, and the caller goes on while the last tone still sounds.
class Speaker {
  public:
    static constexpr double ticksPerSecond = 18.2065;

    // Waits (through the device's clock) for the previous tone to end, then
    // starts this one. `beforeWaiting` runs only when there is a wait. A Break
    // that arrives meanwhile ends the wait: the tone is not started, and the
    // result is false.
    template <typename BeforeWaiting>
    bool playTone(Device& device, double frequency, double ticks, BeforeWaiting beforeWaiting,
                  ToneUse use = ToneUse::Sound);

    // When the last tone started ends, on the device's clock.
    double toneEndsAt() const { return toneEndsAt_; }

  private:
    double startTime(Device& device);
    void start(Device& device, double frequency, double startAt, double ticks, ToneUse use);
    double toneEndsAt_ = 0.0;
};

} // namespace orvex

#include "console/Device.h"

namespace orvex {

template <typename BeforeWaiting>
bool Speaker::playTone(Device& device, double frequency, double ticks, BeforeWaiting beforeWaiting,
                       ToneUse use) {
    if (device.now() < toneEndsAt_) {
        beforeWaiting();
        device.waitUntil(toneEndsAt_);
        if (device.breakRequested()) {
            return false;
        }
    }
    start(device, frequency, startTime(device), ticks, use);
    return true;
}

} // namespace orvex
