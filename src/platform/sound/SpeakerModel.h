#pragma once

#include <span>

namespace orvex {

// How a PC's own speaker colours a square wave: its small cone barely moves
// below about 120 Hz and cannot follow above about 4.3 kHz, so the wave's
// bass and its sharpest edges are gone. Two second-order Butterworth
// sections, a high-pass and a low-pass, one sample after the other.
class SpeakerModel {
  public:
    static constexpr double lowestFrequency = 120.0;
    static constexpr double highestFrequency = 4300.0;

    explicit SpeakerModel(int sampleRate);
    double step(double sample) { return lowPass_.step(highPass_.step(sample)); }
    void process(std::span<float> samples);

  private:
    struct Section {
        double b0 = 0.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
        double step(double x);
    };
    Section highPass_;
    Section lowPass_;
};

} // namespace orvex
