/*
 * Checks that copies of a PixelScreen behave as independent values: whatever is drawn into one
 * leaves the other as it was. Each drawing operation in a shared table is run once on an original
 * and once on a copy, always starting from the same small picture.
 */
#include "console/PixelScreen.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace orvex {
namespace {

// A filled band on top and a slanted line below give clearing, scrolling and resetting something
// to change.
PixelScreen drawnScreen() {
    PixelScreen screen;
    screen.reset(32, 16, 8, 8);
    screen.fillRectangle(0, 0, 31, 7, 3);
    screen.drawLine(0, 8, 31, 15, 5);
    return screen;
}

struct Drawing {
    const char* name;
    std::function<void(PixelScreen&)> draw;
};

const std::array<std::uint8_t, 8> shape{0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF};

// Each entry must alter the picture from drawnScreen, since both tests also expect a difference on
// the side drawn into.
const std::vector<Drawing> drawings{
    {"setPixel", [](PixelScreen& s) { s.setPixel(1, 1, 9); }},
    {"drawLine", [](PixelScreen& s) { s.drawLine(0, 0, 31, 3, 9); }},
    {"fillRectangle", [](PixelScreen& s) { s.fillRectangle(2, 2, 20, 12, 9); }},
    {"paintCharacter", [](PixelScreen& s) { s.paintCharacter(1, 2, shape, 9); }},
    {"clearCellRows", [](PixelScreen& s) { s.clearCellRows(1, 1); }},
    {"scrollCellRowsUp", [](PixelScreen& s) { s.scrollCellRowsUp(1, 2); }},
    {"reset", [](PixelScreen& s) { s.reset(32, 16, 8, 8); }},
};

TEST(PixelScreenCopy, DrawingIntoTheOriginalLeavesACopyAsItWas) {
    for (const Drawing& drawing : drawings) {
        PixelScreen original = drawnScreen();
        const PixelScreen copy = original;
        // The pixels are saved in a separate vector, so the comparison does not depend on the copy
        // under test.
        const std::vector<std::uint8_t> before = copy.pixels();
        drawing.draw(original);
        EXPECT_EQ(copy.pixels(), before) << drawing.name;
        EXPECT_NE(original.pixels(), before) << drawing.name;
    }
}

TEST(PixelScreenCopy, DrawingIntoACopyLeavesTheOriginalAsItWas) {
    for (const Drawing& drawing : drawings) {
        const PixelScreen original = drawnScreen();
        PixelScreen copy = original;
        drawing.draw(copy);
        EXPECT_EQ(original, drawnScreen()) << drawing.name;
        EXPECT_NE(copy, original) << drawing.name;
    }
}

TEST(PixelScreenCopy, ScreensAreEqualByWhatTheyHold) {
    EXPECT_EQ(drawnScreen(), drawnScreen());
    PixelScreen other = drawnScreen();
    // One pixel in the last corner is enough to make two screens unequal.
    other.setPixel(31, 15, 1);
    EXPECT_NE(other, drawnScreen());
}

} // namespace
} // namespace orvex
