#pragma once

#include "console/Device.h"

#include <deque>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace orvex::testing {

// The keys of a script have all been read: the run under test would now wait
// forever. Not a std::exception, so that the program's own error handling
// cannot take it for a failure of the run.
struct ScriptExhausted {};

struct PresentedFrame {
    double time;
    Frame frame;
    ChangedRows changed;
};

struct RecordedTone {
    double frequency;
    double startTime;
    double duration;
    bool refusal = false; // the beep that refuses a key
};

// A device for tests: keys come from a list, frames and tones are recorded,
// and the clock is virtual (waiting advances it at once).
class ScriptedDevice : public Device {
  public:
    ScriptedDevice() = default;
    explicit ScriptedDevice(std::string_view typed) { type(typed); }

    // Queues keys for text: '\n' or '\r' is Enter, '\b' Backspace, '\x1b' Esc, '\x03' Ctrl+C;
    // every other byte is that code page 437 character.
    void type(std::string_view typed);
    void press(Key key) { keys_.push_back(key); }
    // A Ctrl+C that arrives at virtual time `time`, ahead of the keys still
    // queued then: a wait ends there, and readKey gives Break from then on.
    // When the keys run out before, readKey waits for it.
    void breakAt(double time) { breakTime_ = time; }

    using Device::present;
    void present(const Frame& frame, const ChangedRows& changed) override;
    Key readKey() override;
    // A Ctrl+C in the typed keys arrives once every key before it has been
    // read. Once a Break has arrived, waits end at once, as on a real device.
    bool breakRequested() override;
    double now() override;
    void waitUntil(double time) override;
    void startTone(double frequency, double startTime, double duration) override;
    void startRefusalTone(double frequency, double startTime, double duration) override;
    TimeOfDay timeOfDay() override;

    // The frame presented last, and the one shown at each key wait so far.
    const Frame& lastFrame() const { return lastFrame_; }
    // The rows that the most recent present said had changed.
    const ChangedRows& lastChanged() const { return lastChanged_; }
    const std::vector<Frame>& framesAtKeyWaits() const { return framesAtKeyWaits_; }
    const std::vector<RecordedTone>& tones() const { return tones_; }
    int presentCount() const { return presentCount_; }
    // Every frame presented, with the virtual time; only while recordPresentedFrames is set.
    const std::vector<PresentedFrame>& presentedFrames() const { return presentedFrames_; }
    std::size_t keysLeft() const { return keys_.size(); }

    // Seconds since midnight at virtual time 0.
    double clockAtStart = 12.0 * 3600.0;
    // Virtual seconds that pass at every reading of the clock: a machine so
    // slow that each step of a drawing takes that long. None: work takes no time.
    double secondsPerClockReading = 0.0;
    // Keep a copy of every frame at key waits (off for long runs).
    bool recordFrames = true;
    bool recordPresentedFrames = false;

  private:
    bool breakHasArrived() const { return breakTime_ && now_ >= *breakTime_; }

    std::deque<Key> keys_;
    std::optional<double> breakTime_;
    Frame lastFrame_;
    ChangedRows lastChanged_;
    std::vector<Frame> framesAtKeyWaits_;
    std::vector<PresentedFrame> presentedFrames_;
    std::vector<RecordedTone> tones_;
    double now_ = 0.0;
    int presentCount_ = 0;
};

} // namespace orvex::testing
