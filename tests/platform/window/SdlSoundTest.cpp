#include "platform/window/SdlSound.h"
#include "platform/window/SdlTestDrivers.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(SdlSound, PlaysOnASoundDevice) {
    testing::useHeadlessSdl();
    const auto sound = openSdlSound();
    ASSERT_NE(sound, nullptr);
    sound->startTone(1500, 10.0, 0.1, 10.0);
    sound->startTone(2000, 10.1, 0.05, 10.0);
}

TEST(SdlSound, NoSoundDeviceMeansNoOutputAndNoError) {
    testing::useHeadlessSdl();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(openSdlSound(), nullptr);
    // A later attempt with a working driver still succeeds: nothing was left half open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_NE(openSdlSound(), nullptr);
}

} // namespace
} // namespace orvex
