#pragma once

#include <cstdint>
#include <deque>
#include <span>

namespace orvex {

// One square-wave tone on the sample timeline: samples [startSample, endSample).
struct ScheduledTone {
    double frequency = 0.0;
    std::int64_t startSample = 0;
    std::int64_t endSample = 0;
};

// Turns scheduled tones into samples: a square wave of each tone's frequency
// for exactly its samples, silence between tones. A tone that begins where the
// previous one ended carries on its wave's phase, so the change of frequency
// makes no click. A tone that starts while an earlier one still sounds cuts
// the earlier one off, as reprogramming the speaker's timer does.
class ToneGenerator {
  public:
    ToneGenerator(int sampleRate, int latencySamples, float amplitude = 0.25f);

    int sampleRate() const { return sampleRate_; }
    // The index of the next sample that render() produces.
    std::int64_t position() const { return position_; }

    void schedule(const ScheduledTone& tone);

    // A tone given in seconds on the caller's clock, whose current time is `now`.
    // A tone that continues the previous one exactly keeps the previous mapping
    // from clock to samples, so the two join without gap or overlap; any other
    // tone starts `latencySamples` after the samples already handed out for
    // `now`, which keeps the sound in step with the clock over a long run.
    void addTone(double frequency, double startTime, double duration, double now);

    // Cuts off the tone that sounds and drops the tones still to come.
    void silence();

    void render(std::span<float> samples);

  private:
    std::int64_t sampleAt(double time) const;

    int sampleRate_;
    int latencySamples_;
    float amplitude_;
    std::deque<ScheduledTone> tones_;
    std::int64_t position_ = 0;
    double phase_ = 0.0;            // in periods, 0 to 1
    std::int64_t phaseEndsAt_ = -1; // the sample where the last rendered tone ended
    double clockOrigin_ = 0.0;      // the clock time of sample 0
    double lastEndTime_ = -1.0;     // the clock time at which the last added tone ends
    bool mapped_ = false;
};

} // namespace orvex
