#include "platform/sound/ToneGenerator.h"

#include <cmath>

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

std::int64_t ToneGenerator::sampleAt(double time) const {
    return std::llround((time - clockOrigin_) * sampleRate_);
}

void ToneGenerator::addTone(double frequency, double startTime, double duration, double now) {
    if (!mapped_ || startTime != lastEndTime_) {
        clockOrigin_ = now - static_cast<double>(position_ + latencySamples_) / sampleRate_;
        mapped_ = true;
    }
    lastEndTime_ = startTime + duration;
    schedule(ScheduledTone{frequency, sampleAt(startTime), sampleAt(lastEndTime_)});
}

void ToneGenerator::silence() {
    tones_.clear();
    mapped_ = false;
}

void ToneGenerator::render(std::span<float> samples) {
    for (float& sample : samples) {
        while (!tones_.empty() && tones_.front().endSample <= position_) {
            tones_.pop_front();
        }
        sample = 0.0f;
        if (!tones_.empty() && tones_.front().startSample <= position_) {
            const ScheduledTone& tone = tones_.front();
            if (phaseEndsAt_ != position_) {
                phase_ = 0.0; // after silence a tone starts at the beginning of its wave
            }
            if (tone.frequency > 0.0) {
                const double step = tone.frequency / sampleRate_;
                sample = static_cast<float>(amplitude_ * squareOverSample(phase_, step));
                phase_ += step;
                phase_ -= std::floor(phase_);
            }
            phaseEndsAt_ = position_ + 1;
        }
        ++position_;
    }
}

} // namespace orvex
