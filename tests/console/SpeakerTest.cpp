#include "console/Speaker.h"
#include "support/ScriptedDevice.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

// A tone asked for a little after the one before it ended (the program's own
// scheduling) joins it without a gap; after a pause that can be heard it
// starts when it is asked for.
TEST(Speaker, AToneJustLateContinuesThePreviousOneAndALaterOneStartsAtItsTime) {
    const struct {
        double late;
        bool joins;
    } cases[] = {{0.0, true}, {0.020, true}, {0.040, false}, {0.5, false}};
    for (const auto& c : cases) {
        testing::ScriptedDevice device;
        Speaker speaker;
        speaker.playTone(device, 1000, 1, [] {});
        const double firstEnds = speaker.toneEndsAt();
        device.waitUntil(firstEnds + c.late);
        speaker.playTone(device, 500, 1, [] {});
        ASSERT_EQ(device.tones().size(), 2u);
        EXPECT_DOUBLE_EQ(device.tones()[1].startTime, c.joins ? firstEnds : firstEnds + c.late) << c.late;
        EXPECT_DOUBLE_EQ(speaker.toneEndsAt(), device.tones()[1].startTime + 1 / Speaker::ticksPerSecond);
    }
}

} // namespace
} // namespace orvex
