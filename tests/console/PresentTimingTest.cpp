// When the console hands its picture to the device: before every wait a
// person could see, and while drawing goes on at most once a display refresh.
#include "console/Console.h"
#include "screens/Program.h"
#include "screens/TitleSequence.h"
#include "support/ProgramHarness.h"
#include "support/ScreenText.h"
#include "support/ScriptedDevice.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using testing::rowText;

constexpr double refresh = Console::displayRefresh;
constexpr double tick = 1.0 / Speaker::ticksPerSecond;

TEST(PresentTiming, DrawingThatTakesNoTimeShowsOnlyItsLastPicture) {
    testing::ScriptedDevice device("\x1b");
    testing::PatternFonts fonts;
    PosixFiles files;
    Program program(device, fonts, files);
    titleSequence(program);
    EXPECT_EQ(device.presentCount(), 1);
    EXPECT_EQ(rowText(device.lastFrame(), 12, 14, 25), "PRESS ESCAPE") << "the title is drawn when it waits";
}

TEST(PresentTiming, SlowDrawingShowsAtMostOncePerRefreshAndAlwaysWhenItWaits) {
    testing::ScriptedDevice device("\x1b");
    device.recordPresentedFrames = true;
    device.secondsPerClockReading = 0.001;
    testing::PatternFonts fonts;
    PosixFiles files;
    Program program(device, fonts, files);
    titleSequence(program);
    const auto& presented = device.presentedFrames();
    ASSERT_GT(presented.size(), 5u);
    // The last picture is the one it waits with, however soon after the one before.
    for (std::size_t i = 1; i + 1 < presented.size(); ++i) {
        EXPECT_GE(presented[i].time - presented[i - 1].time, refresh) << "picture " << i;
    }
    EXPECT_EQ(device.framesAtKeyWaits().size(), 1u);
    EXPECT_EQ(device.framesAtKeyWaits().front().pixels, presented.back().frame.pixels);
    EXPECT_EQ(device.framesAtKeyWaits().front().text, presented.back().frame.text);
    EXPECT_EQ(rowText(presented.back().frame, 12, 14, 25), "PRESS ESCAPE");
}

struct ToneWait {
    const char* name;
    double sinceLastPicture; // seconds from the last picture shown to the tone wait
    double waitTicks;        // how long the wait for the tone before lasts
    bool shown;              // whether the picture drawn before the wait shows
};

void PrintTo(const ToneWait& wait, std::ostream* os) {
    *os << wait.name;
}

class ToneWaits : public ::testing::TestWithParam<ToneWait> {};

TEST_P(ToneWaits, ShowThePictureWhenAPersonCouldSeeIt) {
    const ToneWait& wait = GetParam();
    testing::ScriptedDevice device;
    testing::PatternFonts fonts;
    Console console{device, fonts};
    device.waitUntil(1.0);
    console.present();
    device.waitUntil(1.0 + wait.sinceLastPicture);
    console.playTone(1000, wait.waitTicks);
    console.printText("drawn before the wait");
    const int presentsBefore = device.presentCount();
    console.playTone(500, 1);
    EXPECT_DOUBLE_EQ(device.now(), 1.0 + wait.sinceLastPicture + wait.waitTicks * tick)
        << "the tone was waited for";
    EXPECT_EQ(device.presentCount() > presentsBefore, wait.shown);
    EXPECT_EQ(rowText(device.lastFrame(), 1, 1, 21) == "drawn before the wait", wait.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Present, ToneWaits,
    ::testing::Values(
        // A cue tone's wait of 110 ms: always shown, even right after another picture.
        ToneWait{"long_wait_right_after_a_picture", 0.0, 2.0, true},
        // The dice roller's 22 ms tones: longer than a refresh.
        ToneWait{"wait_of_more_than_a_refresh", 0.001, 0.4, true},
        // 5 ms: over before a display would show it, and a picture was shown a moment ago.
        ToneWait{"short_wait_right_after_a_picture", 0.002, 0.1, false},
        // 5 ms, but the last picture is a refresh old: shown, as drawing would show it.
        ToneWait{"short_wait_when_a_picture_is_due", refresh + 0.001, 0.1, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PresentTiming, APictureLeftUnshownGoesWithTheNext) {
    testing::ScriptedDevice device;
    testing::PatternFonts fonts;
    Console console{device, fonts};
    console.printText("first");
    console.presentIfDue();
    EXPECT_EQ(device.presentCount(), 0) << "the console has only just started";
    device.waitUntil(refresh);
    console.moveCursor(2, 1);
    console.printText("second");
    console.presentIfDue();
    ASSERT_EQ(device.presentCount(), 1);
    EXPECT_EQ(rowText(device.lastFrame(), 1, 1, 5), "first");
    EXPECT_EQ(rowText(device.lastFrame(), 2, 1, 6), "second");
}

} // namespace
} // namespace orvex
