#include "platform/sound/ToneGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace orvex {
namespace {

constexpr int rate = 48000;
constexpr double tick = 1.0 / 18.2065;

std::vector<float> renderAll(ToneGenerator& generator, std::size_t count, std::size_t block = 4096) {
    std::vector<float> samples(count);
    for (std::size_t from = 0; from < count; from += block) {
        generator.render(std::span<float>(samples).subspan(from, std::min(block, count - from)));
    }
    return samples;
}

// The samples [first, last) that are not silent.
struct Span {
    std::int64_t first = -1;
    std::int64_t last = -1;
};

Span soundingSpan(const std::vector<float>& samples, std::int64_t from = 0) {
    Span span;
    for (auto i = static_cast<std::size_t>(from); i < samples.size(); ++i) {
        if (samples[i] != 0.0f) {
            if (span.first < 0) {
                span.first = static_cast<std::int64_t>(i);
            }
            span.last = static_cast<std::int64_t>(i) + 1;
        } else if (span.first >= 0) {
            break;
        }
    }
    return span;
}

// Changes of sign within [first, last); samples that are exactly zero do not count.
int signChanges(const std::vector<float>& samples, std::int64_t first, std::int64_t last) {
    int changes = 0;
    int previous = 0;
    for (auto i = first; i < last; ++i) {
        const float value = samples[static_cast<std::size_t>(i)];
        const int sign = value > 0.0f ? 1 : value < 0.0f ? -1 : 0;
        if (sign != 0 && previous != 0 && sign != previous) {
            ++changes;
        }
        if (sign != 0) {
            previous = sign;
        }
    }
    return changes;
}

// The lengths of the runs of one sign within [first, last), the last (cut) run left out.
std::vector<int> runLengths(const std::vector<float>& samples, std::int64_t first, std::int64_t last) {
    std::vector<int> runs;
    int length = 0;
    bool positive = samples[static_cast<std::size_t>(first)] > 0.0f;
    for (auto i = first; i < last; ++i) {
        const bool isPositive = samples[static_cast<std::size_t>(i)] > 0.0f;
        if (isPositive != positive) {
            runs.push_back(length);
            length = 0;
            positive = isPositive;
        }
        ++length;
    }
    return runs;
}

struct ToneCase {
    double frequency;
    double ticks;
};

class SingleTone : public ::testing::TestWithParam<ToneCase> {};

TEST_P(SingleTone, HasItsFrequencyAndLasts) {
    const auto [frequency, ticks] = GetParam();
    const double duration = ticks * tick;
    ToneGenerator generator(rate, 0);
    generator.schedule(ScheduledTone{frequency, 1000, 1000 + std::llround(duration * rate)});
    const auto samples = renderAll(generator, 1000 + static_cast<std::size_t>(duration * rate) + 2000);

    const Span span = soundingSpan(samples);
    EXPECT_EQ(span.first, 1000);
    EXPECT_NEAR(static_cast<double>(span.last - span.first), duration * rate, 1.0);
    EXPECT_EQ(soundingSpan(samples, span.last).first, -1) << "nothing sounds after the tone";
    // Two changes of sign a period.
    const double expectedChanges = 2.0 * frequency * duration;
    EXPECT_NEAR(signChanges(samples, span.first, span.last), expectedChanges, 1.0);
}

INSTANTIATE_TEST_SUITE_P(ToneGenerator, SingleTone,
                         ::testing::Values(ToneCase{1500, 2}, ToneCase{2000, 1}, ToneCase{800, 2},
                                           ToneCase{3200, 0.4}, ToneCase{500, 0.4}, ToneCase{37, 18.2065}));

TEST(ToneGenerator, BackToBackTonesJoinWithoutGapOverlapOrBrokenHalfWave) {
    // The cue tones as the speaker queue schedules them: the second starts where the first ends.
    ToneGenerator generator(rate, 480);
    const double now = 500.0;
    generator.addTone(1500, now, 2 * tick, now);
    generator.addTone(2000, now + 2 * tick, 1 * tick, now + 0.1);
    const auto samples = renderAll(generator, rate / 2);

    const Span span = soundingSpan(samples);
    EXPECT_EQ(span.first, 480) << "a tone that starts now begins after the latency";
    EXPECT_NEAR(static_cast<double>(span.last - span.first), 3 * tick * rate, 1.0);

    const auto boundary = span.first + std::llround(2 * tick * rate);
    EXPECT_NEAR(signChanges(samples, span.first, boundary), 2 * 1500 * 2 * tick, 1.0);
    EXPECT_NEAR(signChanges(samples, boundary, span.last), 2 * 2000 * 1 * tick, 1.0);

    // Every half wave lasts between the two tones' half periods: the wave goes on
    // through the change of frequency instead of restarting.
    const double shortest = rate / 2000.0 / 2.0;
    const double longest = rate / 1500.0 / 2.0;
    for (const int run : runLengths(samples, span.first, span.last)) {
        EXPECT_GE(run, std::floor(shortest) - 1);
        EXPECT_LE(run, std::ceil(longest) + 1);
    }
}

TEST(ToneGenerator, SequenceOfManyTonesStaysContiguous) {
    // The dice roller's tumbling: many 0.4-tick tones in a row must not drift apart.
    ToneGenerator generator(rate, 0);
    double start = 10.0;
    for (int i = 0; i < 60; ++i) {
        const double duration = 0.4 * tick;
        generator.addTone(i % 2 == 0 ? 2100 : 500, start, duration, start);
        start += duration;
    }
    const auto samples = renderAll(generator, rate * 2, 333);
    const Span span = soundingSpan(samples);
    EXPECT_EQ(span.first, 0);
    EXPECT_NEAR(static_cast<double>(span.last - span.first), 60 * 0.4 * tick * rate, 1.0);
}

TEST(ToneGenerator, SilenceBetweenSeparateTonesAndTheNextStartsAtItsTime) {
    ToneGenerator generator(rate, 0);
    // 100.5 periods: the first tone stops in the low half of its wave.
    generator.schedule(ScheduledTone{1000, 0, 4824});
    generator.schedule(ScheduledTone{1000, 9600, 14400});
    const auto samples = renderAll(generator, 20000);
    const Span first = soundingSpan(samples);
    const Span second = soundingSpan(samples, first.last);
    EXPECT_EQ(first.first, 0);
    EXPECT_EQ(first.last, 4824);
    EXPECT_EQ(second.first, 9600);
    EXPECT_EQ(second.last, 14400);
    EXPECT_GT(samples[9600], 0.0f) << "after silence the wave starts at its beginning";
}

TEST(ToneGenerator, BlockSizeDoesNotChangeTheSamples) {
    auto renderWithBlock = [](std::size_t block) {
        ToneGenerator generator(rate, 0);
        generator.schedule(ScheduledTone{1234.5, 10, 3000});
        generator.schedule(ScheduledTone{2100, 3000, 5000});
        generator.schedule(ScheduledTone{500, 7000, 9000});
        return renderAll(generator, 10000, block);
    };
    const auto whole = renderWithBlock(10000);
    EXPECT_EQ(renderWithBlock(1), whole);
    EXPECT_EQ(renderWithBlock(97), whole);
}

TEST(ToneGenerator, ALaterToneCutsOffAnEarlierOne) {
    ToneGenerator generator(rate, 0);
    generator.schedule(ScheduledTone{1000, 0, 10000});
    generator.schedule(ScheduledTone{3000, 2400, 4800});
    const auto samples = renderAll(generator, 12000);
    const Span span = soundingSpan(samples);
    EXPECT_EQ(span.first, 0);
    EXPECT_EQ(span.last, 4800);
    EXPECT_NEAR(signChanges(samples, 2400, 4800), 2 * 3000 * 0.05, 1.0);
}

TEST(ToneGenerator, ToneThatIsLateLosesOnlyItsPastPart) {
    ToneGenerator generator(rate, 0);
    std::vector<float> ahead(4800);
    generator.render(ahead);
    generator.schedule(ScheduledTone{1000, 2400, 7200});
    const auto samples = renderAll(generator, 4800);
    const Span span = soundingSpan(samples);
    EXPECT_EQ(span.first, 0);
    EXPECT_EQ(span.last, 2400);
}

TEST(ToneGenerator, ANewSequenceIsPlacedByTheClockAfterThePreviousHasPlayed) {
    ToneGenerator generator(rate, 480);
    generator.addTone(1000, 100.0, 0.01, 100.0);
    auto samples = renderAll(generator, 4800);
    EXPECT_EQ(soundingSpan(samples).first, 480);
    // One second later on the clock, after 4800 samples were handed out: the
    // next tone is again placed after the latency, whatever the drift between
    // the sample clock and the caller's clock.
    generator.addTone(1000, 101.0, 0.01, 101.0);
    samples = renderAll(generator, 4800);
    const Span span = soundingSpan(samples);
    EXPECT_EQ(span.first, 480);
    EXPECT_EQ(span.last, 960);
}

TEST(ToneGenerator, SilenceCutsOffTheSoundingToneAndDropsThoseToCome) {
    ToneGenerator generator(rate, 0);
    generator.schedule(ScheduledTone{1000, 0, 4800});
    generator.schedule(ScheduledTone{2000, 4800, 9600});
    generator.schedule(ScheduledTone{3000, 12000, 14400});
    auto samples = renderAll(generator, 2400);
    EXPECT_EQ(soundingSpan(samples).last, 2400) << "the first tone sounds";
    generator.silence();
    samples = renderAll(generator, 20000);
    EXPECT_EQ(soundingSpan(samples).first, -1);
}

TEST(ToneGenerator, ZeroFrequencyIsSilence) {
    ToneGenerator generator(rate, 0);
    generator.schedule(ScheduledTone{0, 0, 1000});
    const auto samples = renderAll(generator, 2000);
    EXPECT_EQ(soundingSpan(samples).first, -1);
}

} // namespace
} // namespace orvex
