#include "platform/sound/ToneGenerator.h"

#include "support/RenderedSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace orvex {
namespace {

using testing::renderAll;
using testing::signChanges;
using testing::soundingSpan;
using testing::Span;

constexpr int rate = 48000;
constexpr double tick = 1.0 / 18.2065;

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

// "1500HzFor2Ticks", "3200HzFor0_4Ticks".
std::string toneName(const ToneCase& tone) {
    std::ostringstream name;
    name << tone.frequency << "HzFor" << tone.ticks << "Ticks";
    std::string text = name.str();
    std::replace(text.begin(), text.end(), '.', '_');
    return text;
}

void PrintTo(const ToneCase& tone, std::ostream* out) {
    *out << toneName(tone);
}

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
                                           ToneCase{3200, 0.4}, ToneCase{500, 0.4}, ToneCase{37, 18.2065}),
                         [](const ::testing::TestParamInfo<ToneCase>& tone) { return toneName(tone.param); });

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

// An output on a timeline of its own: sample n is heard at `heardAtZero` + n
// over its true rate (a little off the nominal one, as sound cards are), and it
// asks for each block of samples at a time of its own.
struct Output {
    const char* name;
    int block;          // samples asked for at a time
    double trueRate;    // the rate at which its samples are really heard
    bool knowsItsDelay; // tells how far ahead it is (a delay query), or only its buffers
    double mostLate;    // how late its thread may wake, in seconds
};

void PrintTo(const Output& output, std::ostream* os) {
    *os << output.name;
}

class TonesOnAnOutputsTimeline : public ::testing::TestWithParam<Output> {};

// Melodies started at any moment between two blocks are heard the same time
// after they were started: within a millisecond of each other.
TEST_P(TonesOnAnOutputsTimeline, AMelodyIsHeardAtItsTimeWhereverItFallsBetweenBlocks) {
    const Output& output = GetParam();
    const int latency = 3 * output.block;
    ToneGenerator generator(rate, latency);
    const double heardAtZero = 3.25;
    auto heardAt = [&](std::int64_t sample) {
        return heardAtZero + static_cast<double>(sample) / output.trueRate;
    };
    std::uint32_t random = 12345;
    auto nextRandom = [&random] {
        random = random * 1664525u + 1013904223u;
        return static_cast<double>(random >> 8) / static_cast<double>(1u << 24);
    };

    std::vector<float> samples;
    std::vector<double> melodyStarts;
    std::vector<float> block(static_cast<std::size_t>(output.block));
    double nextMelody = 4.0;
    for (std::int64_t first = 0; heardAt(first) < 34.0; first += output.block) {
        // The block is asked for two blocks before it is heard, by a thread that may wake late.
        const double asked =
            heardAt(first) - 2.0 * output.block / output.trueRate + output.mostLate * nextRandom();
        // Melodies started since the block before, at any moment, are added before this block.
        while (nextMelody < asked) {
            melodyStarts.push_back(nextMelody);
            generator.addTone(1500, nextMelody, 2 * tick, nextMelody);
            generator.addTone(2000, nextMelody + 2 * tick, tick, nextMelody + 0.001);
            nextMelody += 0.4 + 0.37 * nextRandom();
        }
        const auto ahead = output.knowsItsDelay ? std::llround((heardAt(first) - asked) * rate)
                                                : static_cast<long long>(2 * output.block);
        generator.render(block, asked, ahead);
        samples.insert(samples.end(), block.begin(), block.end());
    }

    ASSERT_GT(melodyStarts.size(), 50u);
    std::int64_t from = 0;
    double earliest = 1e9;
    double latest = -1e9;
    for (const double start : melodyStarts) {
        const Span span = soundingSpan(samples, from);
        ASSERT_GE(span.first, 0);
        const double after = heardAt(span.first) - start;
        earliest = std::min(earliest, after);
        latest = std::max(latest, after);
        from = span.last;
    }
    EXPECT_LT(latest - earliest, 0.001) << "heard between " << earliest << " and " << latest << " s after";
    EXPECT_NEAR(earliest, static_cast<double>(latency) / rate, 0.001);
}

INSTANTIATE_TEST_SUITE_P(ToneGenerator, TonesOnAnOutputsTimeline,
                         ::testing::Values(
                             // Callbacks of 512 samples, woken up to 3 ms late, a clock 40 ppm slow.
                             Output{"callbacks_of_its_buffers", 512, rate*(1 - 40e-6), false, 0.003},
                             // Writes of 480 samples with a delay query, a clock 60 ppm fast.
                             Output{"writes_with_a_delay_query", 480, rate*(1 + 60e-6), true, 0.004}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ToneGenerator, AfterTheOutputStoppedANewMelodyIsPlacedAfterTheSamplesHandedOut) {
    ToneGenerator generator(rate, 480);
    std::vector<float> block(480);
    for (int i = 0; i < 10; ++i) {
        generator.render(block, 100.0 + i * 0.01, 960);
    }
    generator.outputStopped();
    // A minute later, with nothing played meanwhile, the output's old clock no longer holds.
    generator.addTone(1000, 160.0, 0.01, 160.0);
    const auto samples = renderAll(generator, 4800);
    EXPECT_EQ(soundingSpan(samples).first, 480);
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
