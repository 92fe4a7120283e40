#include "platform/window/PictureLayout.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace orvex {
namespace {

struct LayoutCase {
    int windowWidth;
    int windowHeight;
    int sourceWidth;
    int sourceHeight;
};

class PictureLayoutOf : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PictureLayoutOf, IsAFourByThreeAreaInTheMiddleWithBorderAround) {
    const auto [windowWidth, windowHeight, sourceWidth, sourceHeight] = GetParam();
    const PictureLayout layout = layoutPicture(windowWidth, windowHeight, sourceWidth, sourceHeight);
    EXPECT_LE(std::abs(layout.width * 3 - layout.height * 4), 4) << layout.width << "x" << layout.height;
    // Centred, with border on every side, and as large as the border allows on one axis.
    EXPECT_LE(std::abs(layout.x - (windowWidth - layout.x - layout.width)), 1);
    EXPECT_LE(std::abs(layout.y - (windowHeight - layout.y - layout.height)), 1);
    EXPECT_GT(layout.x, 0);
    EXPECT_GT(layout.y, 0);
    const int margin = std::min(windowWidth, windowHeight) / 20;
    EXPECT_TRUE(layout.x - margin <= 1 || layout.y - margin <= 1);
    // The whole-pixel enlargement reaches the area's size and is not more than a pixel larger.
    EXPECT_GE(layout.wholeScaleX * sourceWidth, layout.width);
    EXPECT_LT((layout.wholeScaleX - 1) * sourceWidth, layout.width);
    EXPECT_GE(layout.wholeScaleY * sourceHeight, layout.height);
    EXPECT_LT((layout.wholeScaleY - 1) * sourceHeight, layout.height);
}

INSTANTIATE_TEST_SUITE_P(PictureLayout, PictureLayoutOf,
                         ::testing::Values(LayoutCase{960, 720, 640, 400}, LayoutCase{1920, 1080, 640, 350},
                                           LayoutCase{800, 1200, 320, 200}, LayoutCase{320, 240, 640, 400},
                                           LayoutCase{3840, 2160, 320, 200}));

TEST(PictureLayout, AnAreaOfWholeMultiplesIsScaledByWholePixelsAlone) {
    // 1600x1200 is 320x200 five times across and six times down; the window
    // leaves exactly 1200 rows inside a border of 66.
    const PictureLayout layout = layoutPicture(1776, 1332, 320, 200);
    ASSERT_EQ(layout.height, 1200);
    EXPECT_EQ(layout.width, 1600);
    EXPECT_TRUE(layout.exact());
    EXPECT_FALSE(layoutPicture(960, 720, 640, 400).exact());
}

} // namespace
} // namespace orvex
