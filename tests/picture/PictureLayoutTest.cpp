/*
 * Checks the two steps that place the picture in a window. layoutPicture takes the window's size
 * and gives a centred 4:3 area with a border around it. wholePixelLayout takes such an area and a
 * picture's size, and narrows the area to whole multiples of the picture's pixels where that stays
 * close enough to 4:3. The first is tested by properties over several window sizes, the second by
 * exact results.
 */
#include "picture/PictureLayout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace orvex {
namespace {

struct WindowSize {
    int width;
    int height;
};

void PrintTo(const WindowSize& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}

class PictureLayoutOf : public ::testing::TestWithParam<WindowSize> {};

TEST_P(PictureLayoutOf, IsAFourByThreeAreaInTheMiddleWithBorderAround) {
    const auto [windowWidth, windowHeight] = GetParam();
    const PictureLayout layout = layoutPicture(windowWidth, windowHeight);
    // Whole pixels can't always give an exact 4:3, so the products may differ by 4, which is one
    // pixel of height.
    EXPECT_LE(std::abs(layout.width * 3 - layout.height * 4), 4) << layout.width << "x" << layout.height;
    EXPECT_LE(std::abs(layout.x - (windowWidth - layout.x - layout.width)), 1);
    EXPECT_LE(std::abs(layout.y - (windowHeight - layout.y - layout.height)), 1);
    EXPECT_GT(layout.x, 0);
    EXPECT_GT(layout.y, 0);
    // As large as the border band allows on one axis.
    const int margin = std::min(windowWidth, windowHeight) / 20;
    // The margin is a twentieth of the shorter side: 54 for 1920x1080, so x or y must be at most
    // 55. Without this a tiny centred area would pass too.
    EXPECT_TRUE(layout.x - margin <= 1 || layout.y - margin <= 1);
}

INSTANTIATE_TEST_SUITE_P(PictureLayout, PictureLayoutOf,
                         ::testing::Values(WindowSize{960, 720}, WindowSize{1920, 1080},
                                           WindowSize{800, 1200}, WindowSize{320, 240},
                                           WindowSize{3840, 2160}, WindowSize{1776, 1332}),
                         [](const ::testing::TestParamInfo<WindowSize>& size) {
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

struct WholePixelCase {
    PictureLayout area;
    int pictureWidth;
    int pictureHeight;
    PictureLayout expected;
};

TEST(WholePixelLayout, TakesTheLargestWholeScaleNearFourByThreeOrTheAreaItself) {
    // Areas are x, y, width, height, and what is left over is split evenly, rounded down. In the
    // first case 1333 - 1280 leaves 53, so x is 40 + 26 = 66; in the fifth 2025 - 2000 leaves 25,
    // so y is 100 + 12 = 112. In the fourth, 3 by 3 would fit as 1920x1200, but that is 20% from
    // 4:3, so the area is kept.
    const std::vector<WholePixelCase> cases = {
        // The title's 320x200: 4 by 5 screen pixels a pixel is 1280x1000, 4% from 4:3.
        {{40, 30, 1333, 1000}, 320, 200, {66, 30, 1280, 1000}},
        // 3 by 4 would be 960x800, 10% from 4:3: too far, so the area as it is.
        {{40, 30, 1200, 900}, 320, 200, {40, 30, 1200, 900}},
        // The dice screen's 640x350: 3 by 4 is 1920x1400.
        {{0, 0, 2000, 1500}, 640, 350, {40, 50, 1920, 1400}},
        // The text mode's 640x400 needs 4 by 5 (2560x2000).
        {{0, 0, 2000, 1500}, 640, 400, {0, 0, 2000, 1500}},
        {{100, 100, 2700, 2025}, 640, 400, {170, 112, 2560, 2000}},
        // Smaller than the picture: the area, scaled down.
        {{10, 10, 400, 300}, 640, 400, {10, 10, 400, 300}},
    };
    for (const auto& c : cases) {
        const PictureLayout layout = wholePixelLayout(c.area, c.pictureWidth, c.pictureHeight);
        EXPECT_EQ(layout.x, c.expected.x)
            << c.pictureWidth << "x" << c.pictureHeight << " in " << c.area.width;
        EXPECT_EQ(layout.y, c.expected.y)
            << c.pictureWidth << "x" << c.pictureHeight << " in " << c.area.width;
        EXPECT_EQ(layout.width, c.expected.width)
            << c.pictureWidth << "x" << c.pictureHeight << " in " << c.area.width;
        EXPECT_EQ(layout.height, c.expected.height)
            << c.pictureWidth << "x" << c.pictureHeight << " in " << c.area.width;
    }
}

} // namespace
} // namespace orvex
