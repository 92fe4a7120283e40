#include "platform/sound/ToneGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvex {

namespace {

// The integral of a square wave of amplitude 1 (high in the first half of each
// period) from phase 0 to `phase`, in periods.
double squareIntegral(double phase) {
    const double inPeriod = phase - std::floor(phase);
    return inPeriod < 0.5 ? inPeriod : 1.0 - inPeriod;
}

// The wave's mean over one sample that spans `step` periods from `phase`:
// edges that fall inside a sample soften it instead of jumping a whole sample,
// which keeps high tones from sounding rough.
double squareOverSample(double phase, double step) {
    return (squareIntegral(phase + step) - squareIntegral(phase)) / step;
}

} // namespace

ToneGenerator::ToneGenerator(int sampleRate, int latencySamples, float amplitude)
    : sampleRate_(sampleRate), latencySamples_(latencySamples), amplitude_(amplitude) {}

void ToneGenerator::schedule(const ScheduledTone& tone) {
    ScheduledTone clipped = tone;
    if (clipped.startSample < position_) {
        clipped.startSample = position_;
    }
    while (!tones_.empty() && tones_.back().endSample > clipped.startSample) {
        if (tones_.back().startSample >= clipped.startSample) {
            tones_.pop_back();
        } else {
            tones_.back().endSample = clipped.startSample;
        }
    }
    if (clipped.endSample > clipped.startSample) {
        tones_.push_back(clipped);
    }
}

// How fast the kept mapping lets go: the drift between two clocks stays far below a millisecond a second.
constexpr double driftPerSecond = 0.001;

std::int64_t ToneGenerator::sampleAt(double time) const {
    return std::llround((time - origin_) * sampleRate_) + latencySamples_;
}

void ToneGenerator::addTone(double frequency, double startTime, double duration, double now) {
    const bool continues = continues_ && startTime == lastEndTime_;
    // A tone handed over once its predecessor's end is handed out can no longer
    // join it: it begins a sequence of its own at once, whole, rather than lose
    // the part already past.
    const bool joins = continues && lastEndSample_ >= position_;
    if (!toldByOutput_ && !joins) {
        origin_ = now - static_cast<double>(position_) / sampleRate_;
    }
    if (!joins) {
        // A sequence that would begin among samples already handed out, or
        // before the tones still to sound have ended, begins after them: it
        // sounds a little late rather than cut short, and cuts nothing short.
        const std::int64_t queuedEnd = tones_.empty() ? position_ : tones_.back().endSample;
        const std::int64_t byClock = continues ? position_ : sampleAt(startTime);
        sequenceStartSample_ = std::max({byClock, position_, queuedEnd});
        sequenceStartTime_ = startTime;
    }
    const std::int64_t start = joins ? lastEndSample_ : sequenceStartSample_;
    lastEndTime_ = startTime + duration;
    // Counted in samples from the sequence's start, so the durations are the
    // device's and neither the clock's readings nor rounding move them.
    const std::int64_t fromStart = std::llround((lastEndTime_ - sequenceStartTime_) * sampleRate_);
    lastEndSample_ = std::max(start, sequenceStartSample_ + fromStart);
    continues_ = true;
    schedule(ScheduledTone{frequency, start, lastEndSample_});
}

void ToneGenerator::silence() {
    tones_.clear();
    continues_ = false;
}

void ToneGenerator::render(std::span<float> samples, double now, std::int64_t samplesAhead) {
    const double told = now + static_cast<double>(samplesAhead - position_) / sampleRate_;
    if (!toldByOutput_ || told < origin_ + driftPerSecond * (now - toldAt_)) {
        origin_ = told;
    } else {
        origin_ += driftPerSecond * (now - toldAt_);
    }
    toldByOutput_ = true;
    toldAt_ = now;
    render(samples);
}

void ToneGenerator::modelSpeaker(int coneSamples) {
    speaker_.emplace(sampleRate_);
    edgeSamples_ = coneSamples;
}

// The share of the wave let through `distance` samples inside a sounding
// stretch whose edges rise over `edge` samples: a half cosine from 0 to 1.
double ToneGenerator::edgeGain(std::int64_t distance) const {
    if (edgeSamples_ <= 0 || distance >= edgeSamples_) {
        return 1.0;
    }
    const double share = (static_cast<double>(distance) + 0.5) / edgeSamples_;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * share);
}

void ToneGenerator::render(std::span<float> samples) {
    for (float& sample : samples) {
        while (!tones_.empty() && tones_.front().endSample <= position_) {
            tones_.pop_front();
        }
        double wave = 0.0;
        double gain = 0.0;
        if (!tones_.empty() && tones_.front().startSample <= position_) {
            const ScheduledTone& tone = tones_.front();
            if (phaseEndsAt_ != position_) {
                phase_ = 0.0; // after silence a tone starts at the beginning of its wave
                soundingSince_ = position_;
            }
            if (tone.frequency > 0.0) {
                const double step = tone.frequency / sampleRate_;
                wave = squareOverSample(phase_, step);
                // The stretch goes on where the next tone begins as this one ends.
                const bool continued = tones_.size() > 1 && tones_[1].startSample == tone.endSample;
                const std::int64_t toEnd = continued ? edgeSamples_ : tone.endSample - 1 - position_;
                gain = edgeGain(position_ - soundingSince_) * edgeGain(toEnd);
                phase_ += step;
                phase_ -= std::floor(phase_);
            }
            phaseEndsAt_ = position_ + 1;
        }
        // The model hears the silences too, so that it settles between tones.
        const double heard = speaker_ ? speaker_->step(wave) : wave;
        sample = static_cast<float>(amplitude_ * gain * heard);
        ++position_;
    }
}

} // namespace orvex
