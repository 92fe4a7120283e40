#pragma once

#include "platform/sound/SpeakerModel.h"

#include <cstdint>
#include <deque>
#include <optional>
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
//
// Tones are given on the caller's clock and heard `latencySamples` later,
// wherever they fall between two blocks of samples: the output tells, with
// each block, the clock and how far ahead of the sound it is, and that maps
// the clock to samples.
class ToneGenerator {
  public:
    ToneGenerator(int sampleRate, int latencySamples, float amplitude = 0.25f);

    int sampleRate() const { return sampleRate_; }
    // The index of the next sample that render() produces.
    std::int64_t position() const { return position_; }
    // Whether a tone still sounds or is still to come.
    bool busy() const { return !tones_.empty(); }

    void schedule(const ScheduledTone& tone);

    // Sends the wave through a model of a PC's speaker, whose cone rises from
    // rest over `coneSamples` samples at the start of each sounding stretch
    // (a tone, or tones that continue one another) and comes back to rest
    // over as many before its end, so that neither clicks. Without it, as it
    // starts: the bare square wave, which jumps.
    void modelSpeaker(int coneSamples);

    // A tone given in seconds on the caller's clock, whose current time is `now`.
    // A tone that continues the previous one exactly starts where it ended, so
    // the two join without gap or overlap, and each lasts its own number of
    // samples; if that end was handed out already, it starts anew. Before an
    // output has told its clock, a tone that starts anew is placed
    // `latencySamples` after the samples already handed out; it never begins
    // before them nor before the tones still to sound have ended.
    void addTone(double frequency, double startTime, double duration, double now);

    // Cuts off the tone that sounds and drops the tones still to come.
    void silence();
    // The output has played all it was given and stopped: what it told of its
    // clock no longer holds, and it tells anew once it starts again.
    void outputStopped() { toldByOutput_ = false; }

    // The next samples. With `now`, the clock read as the output asks for
    // them, and `samplesAhead`, how many samples it holds before the first of
    // these is heard. Late readings (the output's thread woken late) would
    // place tones late, so the earliest mapping seen is kept, let go slowly
    // to follow the drift between the output's clock and the caller's.
    void render(std::span<float> samples, double now, std::int64_t samplesAhead);
    void render(std::span<float> samples);

  private:
    std::int64_t sampleAt(double time) const;
    double edgeGain(std::int64_t distance) const;

    int sampleRate_;
    int latencySamples_;
    float amplitude_;
    std::deque<ScheduledTone> tones_;
    std::int64_t position_ = 0;
    double phase_ = 0.0; // in periods, 0 to 1
    std::optional<SpeakerModel> speaker_;
    int edgeSamples_ = 0;
    std::int64_t soundingSince_ = 0; // where the sounding stretch began
    std::int64_t phaseEndsAt_ = -1;  // the sample where the last rendered tone ended
    double origin_ = 0.0;            // the clock time at which sample 0 is heard
    bool toldByOutput_ = false;      // whether origin_ comes from the output
    double toldAt_ = 0.0;            // the clock at the output's last telling
    double lastEndTime_ = -1.0;      // the clock time at which the last added tone ends
    std::int64_t lastEndSample_ = 0;
    double sequenceStartTime_ = 0.0; // the clock time at which the sequence of continued tones began
    std::int64_t sequenceStartSample_ = 0;
    bool continues_ = false; // whether a tone that starts at lastEndTime_ continues it
};

} // namespace orvex
