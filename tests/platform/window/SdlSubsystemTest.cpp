/*
 * Runs a table of current and requested video drivers through invisibleDriverNotAskedFor and
 * compares each answer with the expected refusal.
 */
#include "platform/window/SdlSubsystem.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(InvisibleVideoDriver, IsRefusedUnlessThePlayerAskedForIt) {
    struct Case {
        const char* current;
        const char* asked;
        bool refused;
    };
    // Requests match whole names from a comma-separated list, ignoring case: OFFSCREEN admits
    // offscreen, offscreen2 does not.
    const Case cases[] = {
        {"offscreen", "", true},
        {"dummy", "", true},
        {"evdev", "", true},
        {"offscreen", "x11", true},
        {"offscreen", "offscreen", false},
        {"dummy", "x11,dummy", false},
        {"offscreen", "OFFSCREEN", false},
        {"offscreen", "offscreen2", true},
        {"x11", "", false},
        {"wayland", "", false},
        {"kmsdrm", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(invisibleDriverNotAskedFor(c.current, c.asked), c.refused)
            << c.current << " with SDL_VIDEODRIVER=[" << c.asked << "]";
    }
}

} // namespace
} // namespace orvex
