/*
 * Plays a script of keys and at most one timed Ctrl+C against a virtual clock, and records what
 * the program shows and sounds. The clock `now_` moves only when it is read or waited on. A Break,
 * typed or timed, ends waits early through breakRequested.
 */
#include "support/ScriptedDevice.h"

#include <cmath>

namespace orvex::testing {

void ScriptedDevice::type(std::string_view typed) {
    for (const char c : typed) {
        switch (c) {
        case '\n':
        case '\r':
            keys_.push_back(Key{KeyKind::Enter});
            break;
        case '\b':
            keys_.push_back(Key{KeyKind::Backspace});
            break;
        case '\x1b':
            keys_.push_back(Key{KeyKind::Escape});
            break;
        case '\x03':
            keys_.push_back(Key{KeyKind::Break});
            break;
        default:
            keys_.push_back(Key::of(static_cast<std::uint8_t>(c)));
        }
    }
}

void ScriptedDevice::present(const Frame& frame, const ChangedRows& changed) {
    lastFrame_ = frame;
    lastChanged_ = changed;
    ++presentCount_;
    if (recordPresentedFrames) {
        // Takes `now_` itself, since a call of now() could move the clock on.
        presentedFrames_.push_back(PresentedFrame{now_, frame, changed});
    }
}

double ScriptedDevice::now() {
    now_ += secondsPerClockReading;
    return now_;
}

Key ScriptedDevice::readKey() {
    if (recordFrames) {
        framesAtKeyWaits_.push_back(lastFrame_);
    }
    // With no keys left, this wait moves the clock to the break's time, so the check below finds
    // it arrived. That check comes before the queue, so a break that is due overtakes the keys.
    if (keys_.empty() && breakTime_) {
        waitUntil(*breakTime_);
    }
    if (breakHasArrived()) {
        return Key{KeyKind::Break};
    }
    if (keys_.empty()) {
        throw ScriptExhausted();
    }
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

bool ScriptedDevice::breakRequested() {
    return breakHasArrived() || (!keys_.empty() && keys_.front().kind == KeyKind::Break);
}

void ScriptedDevice::waitUntil(double time) {
    if (breakRequested()) {
        return;
    }
    // A wait until 10 with the break due at 4 stops at 4.
    if (breakTime_ && *breakTime_ < time) {
        time = *breakTime_;
    }
    // A time already past must not turn the clock back.
    if (time > now_) {
        now_ = time;
    }
}

void ScriptedDevice::startTone(double frequency, double startTime, double duration) {
    tones_.push_back(RecordedTone{frequency, startTime, duration});
}

void ScriptedDevice::startRefusalTone(double frequency, double startTime, double duration) {
    tones_.push_back(RecordedTone{frequency, startTime, duration, true});
}

TimeOfDay ScriptedDevice::timeOfDay() {
    const double total = clockAtStart + now_;
    // Wraps at midnight. A start of 43200 and `now_` at 1.25 make 4320125 hundredths, which split
    // into 12:00:01.25.
    const auto hundredths = static_cast<long long>(std::floor(total * 100.0)) % (24LL * 3600 * 100);
    TimeOfDay time;
    time.hundredths = static_cast<int>(hundredths % 100);
    time.seconds = static_cast<int>((hundredths / 100) % 60);
    time.minutes = static_cast<int>((hundredths / 6000) % 60);
    time.hours = static_cast<int>(hundredths / 360000);
    return time;
}

} // namespace orvex::testing
