/*
 * Derives both filters' coefficients once, from the sample rate, then runs samples through them in
 * place. Each section remembers its last two inputs and outputs, so samples must come in order and
 * blocks join without a seam.
 */
#include "platform/sound/SpeakerModel.h"

#include <cmath>
#include <numbers>

namespace orvex {

namespace {

// The bilinear transform of a Butterworth second-order section (Q = 1/sqrt 2)
// with its corner at `corner` Hz.
struct Coefficients {
    double b0, b1, b2, a1, a2;
};

Coefficients butterworth(double corner, int sampleRate, bool highPass) {
    // The tangent makes up for the transform's squeezing of frequencies, so the corner lands
    // exactly at `corner`; that must lie below half the sample rate, where the tangent runs to
    // infinity.
    const double k = std::tan(std::numbers::pi * corner / sampleRate);
    const double root2 = std::numbers::sqrt2;
    const double norm = 1.0 / (1.0 + root2 * k + k * k);
    const double a1 = 2.0 * (k * k - 1.0) * norm;
    const double a2 = (1.0 - root2 * k + k * k) * norm;
    if (highPass) {
        return {norm, -2.0 * norm, norm, a1, a2};
    }
    const double b0 = k * k * norm;
    return {b0, 2.0 * b0, b0, a1, a2};
}

} // namespace

double SpeakerModel::Section::step(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older values move first, or x1 and y1 would be overwritten before being kept.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

SpeakerModel::SpeakerModel(int sampleRate) {
    const Coefficients high = butterworth(lowestFrequency, sampleRate, true);
    const Coefficients low = butterworth(highestFrequency, sampleRate, false);
    highPass_ = Section{high.b0, high.b1, high.b2, high.a1, high.a2};
    lowPass_ = Section{low.b0, low.b1, low.b2, low.a1, low.a2};
}

void SpeakerModel::process(std::span<float> samples) {
    for (float& sample : samples) {
        sample = static_cast<float>(step(sample));
    }
}

} // namespace orvex
