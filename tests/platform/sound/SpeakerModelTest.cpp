// The model of a PC's speaker: what it lets through of each frequency, and
// that the cone rises from rest and comes back to it without a jump.
#include "platform/sound/SpeakerModel.h"
#include "platform/sound/ToneGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace orvex {
namespace {

constexpr int rate = 48000;

// The ratio of the output's to the input's amplitude for a steady sine of `frequency`.
double gainAt(double frequency) {
    SpeakerModel model(rate);
    double peak = 0.0;
    for (int i = 0; i < rate; ++i) {
        const double output = model.step(std::sin(2.0 * std::numbers::pi * frequency * i / rate));
        if (i >= rate / 2) { // once the filters have settled
            peak = std::max(peak, std::abs(output));
        }
    }
    return peak;
}

struct Response {
    double frequency;
    double lowest;
    double highest;
};

class SpeakerResponse : public ::testing::TestWithParam<Response> {};

TEST_P(SpeakerResponse, LetsThroughItsShareOfAFrequency) {
    const Response response = GetParam();
    const double gain = gainAt(response.frequency);
    EXPECT_GE(gain, response.lowest) << response.frequency << " Hz";
    EXPECT_LE(gain, response.highest) << response.frequency << " Hz";
}

// Half the power at both corners; the band between them untouched; a steep
// fall (12 dB an octave) outside it.
INSTANTIATE_TEST_SUITE_P(SpeakerModel, SpeakerResponse,
                         ::testing::Values(Response{30, 0.0, 0.07}, Response{60, 0.2, 0.27},
                                           Response{120, 0.66, 0.75}, Response{1000, 0.97, 1.01},
                                           Response{2000, 0.97, 1.01}, Response{4300, 0.66, 0.75},
                                           Response{12000, 0.0, 0.13}));

// The largest change from one sample to the next within [first, last).
double largestStep(const std::vector<float>& samples, std::size_t first, std::size_t last) {
    double largest = 0.0;
    for (std::size_t i = std::max<std::size_t>(first, 1); i < last; ++i) {
        largest = std::max(largest, static_cast<double>(std::abs(samples[i] - samples[i - 1])));
    }
    return largest;
}

struct Edges {
    double atStart;
    double atEnd;
    double within;
};

// A lone tone of `frequency` from sample 4800 for 0.1 s; the largest steps in
// the tenth of a millisecond around its start and around its end, and in its middle.
Edges edgesOf(double frequency, bool modelled) {
    ToneGenerator generator(rate, 0);
    if (modelled) {
        generator.modelSpeaker(rate / 1000);
    }
    generator.schedule(ScheduledTone{frequency, 4800, 9600});
    std::vector<float> samples(14400);
    generator.render(samples);
    return Edges{largestStep(samples, 4795, 4805), largestStep(samples, 9595, 9605),
                 largestStep(samples, 6000, 8000)};
}

TEST(SpeakerModel, TheConeNeitherJumpsAtATonesStartNorAtItsEnd) {
    for (const double frequency : {500.0, 1500.0, 2000.0, 3200.0}) {
        const Edges edges = edgesOf(frequency, true);
        EXPECT_LT(edges.atStart, 0.05 * edges.within) << frequency << " Hz";
        EXPECT_LT(edges.atEnd, 0.05 * edges.within) << frequency << " Hz";
    }
}

TEST(SpeakerModel, TheBareSquareWaveJumpsAsItIsMeantTo) {
    const Edges edges = edgesOf(1500.0, false);
    EXPECT_GE(edges.atStart, 0.4 * edges.within);
    EXPECT_GE(edges.atEnd, 0.4 * edges.within);
}

TEST(SpeakerModel, ABlockAfterBlockOutputIsTheSameAsOneSampleAfterTheOther) {
    std::vector<float> wave(1000);
    for (std::size_t i = 0; i < wave.size(); ++i) {
        wave[i] = (i / 16) % 2 == 0 ? 0.25f : -0.25f;
    }
    SpeakerModel inBlocks(rate);
    std::vector<float> blocks = wave;
    inBlocks.process(std::span<float>(blocks).first(333));
    inBlocks.process(std::span<float>(blocks).subspan(333));
    SpeakerModel oneByOne(rate);
    for (std::size_t i = 0; i < wave.size(); ++i) {
        EXPECT_FLOAT_EQ(blocks[i], static_cast<float>(oneByOne.step(wave[i])));
    }
}

} // namespace
} // namespace orvex
