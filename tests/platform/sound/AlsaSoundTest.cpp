// The sound output on ALSA's own devices, chosen through a configuration of
// the test's: the null device, which takes samples and plays nothing, and a
// device that cannot open. No sound card is needed.
#include "platform/sound/AlsaSound.h"

#include "platform/SystemClock.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace orvex {
namespace {

bool soundLibraryLoaded() {
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find("libasound") != std::string::npos;
}

// The default device of ALSA's configuration, for the test's lifetime.
struct DefaultDevice {
    explicit DefaultDevice(const std::string& definition) {
        testing::writeBytes(directory.path() / "asound.conf", "pcm.!default { " + definition + " }\n");
        setenv("ALSA_CONFIG_PATH", directory.file("asound.conf").c_str(), 1);
    }
    ~DefaultDevice() { unsetenv("ALSA_CONFIG_PATH"); }
    testing::TemporaryDirectory directory;
};

TEST(AlsaSound, PlaysOnTheDefaultDeviceAndUnloadsWhenItGoes) {
    if (soundLibraryLoaded()) {
        GTEST_SKIP() << "the sound library was loaded before the test";
    }
    const DefaultDevice device("type null");
    auto sound = openAlsaSound(monotonicSeconds);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(soundLibraryLoaded());
    sound->startTone(1500, 10.0, 0.1, 10.0);
    sound->startTone(2000, 10.1, 0.05, 10.0);
    sound->silence();
    sound->startTone(800, 11.0, 0.1, 11.0);
    sound.reset();
    EXPECT_FALSE(soundLibraryLoaded()) << "nothing stays loaded once the output is gone";
}

TEST(AlsaSound, NoDeviceMeansNoOutputAndNothingLoaded) {
    if (soundLibraryLoaded()) {
        GTEST_SKIP() << "the sound library was loaded before the test";
    }
    {
        const DefaultDevice device("type hw card 57");
        EXPECT_EQ(openAlsaSound(monotonicSeconds), nullptr);
        EXPECT_FALSE(soundLibraryLoaded());
    }
    // A later attempt with a device that opens succeeds: nothing was left half open.
    const DefaultDevice device("type null");
    EXPECT_NE(openAlsaSound(monotonicSeconds), nullptr);
}

} // namespace
} // namespace orvex
