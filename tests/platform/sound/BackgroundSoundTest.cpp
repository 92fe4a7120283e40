/*
 * Checks a sound output that opens in the background while its caller goes on starting tones. Each
 * test supplies an opener and mostly a recording output, whose log shows what was handed on and in
 * which order. Promises hold the opening back where a test needs tones to arrive before it is
 * finished. The log and the promises are declared before the sound object, because its opener and
 * output refer to them until it is destroyed.
 */
#include "platform/sound/BackgroundSound.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace orvex {
namespace {

struct HeardTone {
    // The members are compared exactly, without a tolerance, since the numbers should be passed on
    // and not recalculated.
    double frequency;
    double startTime;
    double duration;
    double now;
    bool operator==(const HeardTone&) const = default;
};

// Marks a call of silence in the log; no test starts a tone with these values.
const HeardTone silenced{0, 0, 0, 0};

class RecordingOutput : public SoundOutput {
  public:
    explicit RecordingOutput(std::vector<HeardTone>& heard) : heard_(heard) {}
    void startTone(double frequency, double startTime, double duration, double now) override {
        heard_.push_back(HeardTone{frequency, startTime, duration, now});
    }
    void silence() override { heard_.push_back(silenced); }

  private:
    std::vector<HeardTone>& heard_;
};

// The opening waits until the test lets it go on, as a slow sound system would.
struct HeldOpening {
    std::promise<void> release;
    // Initialised from the promise above it, so the order of these two members matters.
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> done;
};

TEST(BackgroundSound, TonesStartedWhileItOpensAreHandedOnInOrderWithTheClockOfThatMoment) {
    std::vector<HeardTone> heard;
    HeldOpening opening;
    std::future<void> opened = opening.done.get_future();
    double clock = 10.0;
    {
        BackgroundSound sound(
            [&] {
                opening.released.wait();
                auto output = std::make_unique<RecordingOutput>(heard);
                opening.done.set_value();
                return output;
            },
            [&] { return clock; });
        sound.startTone(1500, 1.0, 0.1, 1.0);
        sound.startTone(2000, 1.1, 0.05, 1.0);
        // The log can be read here without a lock because the opener is still waiting and no
        // output exists yet.
        EXPECT_TRUE(heard.empty());
        // Set before the release, so the replay that follows it sees the new time. Both tones are
        // expected with 1.2 as their current time instead of the 1.0 they were started with, while
        // their own start times stay as they were.
        clock = 1.2;
        opening.release.set_value();
        opened.wait();
    } // the destructor waits for the replay
    const std::vector<HeardTone> expected{{1500, 1.0, 0.1, 1.2}, {2000, 1.1, 0.05, 1.2}};
    EXPECT_EQ(heard, expected);
}

TEST(BackgroundSound, OnceOpenTonesGoStraightThrough) {
    std::vector<HeardTone> heard;
    BackgroundSound sound([&] { return std::make_unique<RecordingOutput>(heard); }, [] { return 0.0; });
    while (!sound.isOpen()) {
        std::this_thread::yield();
    }
    // The 4.9 must arrive unchanged; a 0.0 in its place would mean that the clock was asked
    // although nothing had to be replayed.
    sound.startTone(800, 5.0, 0.1, 4.9);
    const std::vector<HeardTone> expected{{800, 5.0, 0.1, 4.9}};
    EXPECT_EQ(heard, expected);
}

TEST(BackgroundSound, SilenceWhileItOpensDropsTheTonesStartedMeanwhileAndLaterReachesTheOutput) {
    std::vector<HeardTone> heard;
    HeldOpening opening;
    std::future<void> opened = opening.done.get_future();
    {
        BackgroundSound sound(
            [&] {
                opening.released.wait();
                auto output = std::make_unique<RecordingOutput>(heard);
                opening.done.set_value();
                return output;
            },
            [] { return 1.2; });
        sound.startTone(1500, 1.0, 0.1, 1.0);
        sound.silence();
        opening.release.set_value();
        opened.wait();
        // The opener signals before it returns, so the output may not have been taken over yet. A
        // silence called too early would again fall into the opening and not reach the log.
        while (!sound.isOpen()) {
            std::this_thread::yield();
        }
        EXPECT_TRUE(heard.empty()) << "no tone from before the silence is handed on";
        sound.silence();
    }
    const std::vector<HeardTone> expected{silenced};
    EXPECT_EQ(heard, expected);
}

TEST(BackgroundSound, NoOutputOrAFailingOneMeansSilenceNotAnError) {
    const std::vector<BackgroundSound::Opener> openers{
        [] { return std::unique_ptr<SoundOutput>(); },
        []() -> std::unique_ptr<SoundOutput> { throw std::runtime_error("no sound system"); },
    };
    for (const auto& opener : openers) {
        BackgroundSound sound(opener, [] { return 0.0; });
        sound.startTone(1500, 0.0, 0.1, 0.0);
        // Ends only if isOpen also becomes true when the opener gives nothing or throws; it tells
        // that the attempt is over, not that there is an output.
        while (!sound.isOpen()) {
            std::this_thread::yield();
        }
        sound.startTone(2000, 0.1, 0.1, 0.0);
    }
}

} // namespace
} // namespace orvex
