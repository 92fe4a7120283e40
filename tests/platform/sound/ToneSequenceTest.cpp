#include "platform/sound/ToneGenerator.h"

#include "support/RenderedSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

// How sequences of tones are placed on the samples while the output's clock
// readings move and tones are handed over early or late.
namespace orvex {
namespace {

using testing::renderAll;
using testing::signChanges;
using testing::soundingSpan;
using testing::Span;

constexpr int rate = 48000;
constexpr double tick = 1.0 / 18.2065;

// The cue as the speaker queue gives it, while the output's delay readings
// move (a sound server's stream settling after it starts): each tone still
// lasts its own number of samples, since the device's clock counts them.
TEST(ToneGenerator, DurationsInASequenceHoldWhileTheOutputsReadingsMove) {
    ToneGenerator generator(rate, 960);
    std::vector<float> block(480);
    std::vector<float> samples;
    const double start = 50.0;
    generator.addTone(1500, start, 2 * tick, start);
    bool secondAdded = false;
    for (int i = 0; i < 60; ++i) {
        const double now = start + i * 0.01;
        if (!secondAdded && now >= start + 2 * tick - 0.005) {
            generator.addTone(2000, start + 2 * tick, tick, now);
            secondAdded = true;
        }
        // The readings claim ever less ahead: as if the stream had begun late.
        generator.render(block, now, 1900 - 40 * i);
        samples.insert(samples.end(), block.begin(), block.end());
    }
    const Span span = soundingSpan(samples);
    ASSERT_GE(span.first, 0);
    const auto boundary = span.first + std::llround(2 * tick * rate);
    EXPECT_NEAR(static_cast<double>(span.last - span.first), 3 * tick * rate, 1.0);
    EXPECT_NEAR(signChanges(samples, span.first, boundary), 2 * 1500 * 2 * tick, 1.0);
    EXPECT_NEAR(signChanges(samples, boundary, span.last), 2 * 2000 * tick, 1.0);
}

// A sequence that the clock would place among samples already handed out is
// heard whole, a little late, rather than cut short; and it waits for a tone
// still to sound rather than cutting it short.
TEST(ToneGenerator, ANewSequenceIsNeitherCutShortNorCutsShortTheOneBefore) {
    ToneGenerator generator(rate, 0);
    std::vector<float> ahead(4800);
    generator.render(ahead, 10.0, 0);
    // Placed by the clock 2400 samples back, among the samples handed out.
    generator.addTone(1000, 9.95, 0.1, 10.0);
    // Placed by the clock within the first tone, which the clock says has ended.
    generator.addTone(3000, 10.0, 0.05, 10.0);
    const auto samples = renderAll(generator, 20000);
    const Span span = soundingSpan(samples);
    EXPECT_EQ(span.first, 0);
    EXPECT_EQ(span.last, 4800 + 2400);
    EXPECT_NEAR(signChanges(samples, 0, 4800), 2 * 1000 * 0.1, 1.0);
    EXPECT_NEAR(signChanges(samples, 4800, 7200), 2 * 3000 * 0.05, 1.0);
}

// A tone that continues the one before but is handed over only after the end
// of that one was handed out (a cue that follows a melody closely, or the
// caller's thread woken late) cannot join it: it starts with the next sample
// handed out, as close as it can come, and is heard whole, rather than cut
// short by the part already past.
TEST(ToneGenerator, AContinuationHandedOverAfterItsStartWasHandedOutIsHeardWholeAtOnce) {
    ToneGenerator generator(rate, 4800);
    generator.addTone(1000, 10.0, 0.05, 10.0);
    std::vector<float> ahead(8400);
    generator.render(ahead);
    EXPECT_EQ(soundingSpan(ahead).last, 7200);
    generator.addTone(2000, 10.05, 0.05, 10.075);
    const auto samples = renderAll(generator, 4800);
    const Span span = soundingSpan(samples);
    EXPECT_EQ(span.first, 0);
    EXPECT_EQ(span.last, 2400);
    EXPECT_NEAR(signChanges(samples, 0, 2400), 2 * 2000 * 0.05, 1.0);
}

} // namespace
} // namespace orvex
