#include "console/Speaker.h"

#include <algorithm>

namespace orvex {

namespace {
// A tone that follows its predecessor closely enough continues it seamlessly,
// so the sound has no gaps from the scheduling's own jitter.
constexpr double seamlessTolerance = 0.030;
} // namespace

double Speaker::startTime(Device& device) {
    const double now = device.now();
    return now - toneEndsAt_ <= seamlessTolerance ? toneEndsAt_ : now;
}

void Speaker::start(Device& device, double frequency, double startAt, double ticks, ToneUse use) {
    const double duration = std::max(0.0, ticks) / ticksPerSecond;
    if (use == ToneUse::Refusal) {
        device.startRefusalTone(frequency, startAt, duration);
    } else {
        device.startTone(frequency, startAt, duration);
    }
    toneEndsAt_ = startAt + duration;
}

} // namespace orvex
