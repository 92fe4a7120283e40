/*
 * Lays out a picture for six window sizes, wide, tall and small, and checks its shape, centring
 * and border through properties instead of fixed coordinates.
 */
#include "platform/window/PictureLayout.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace orvex {
namespace {

struct WindowSize {
    int width;
    int height;
};

class PictureLayoutOf : public ::testing::TestWithParam<WindowSize> {};

TEST_P(PictureLayoutOf, IsAFourByThreeAreaInTheMiddleWithBorderAround) {
    const auto [windowWidth, windowHeight] = GetParam();
    const PictureLayout layout = layoutPicture(windowWidth, windowHeight);
    // Cross-multiplying avoids a division; the slack of 4 lets the height be off by one pixel, or
    // the width.
    EXPECT_LE(std::abs(layout.width * 3 - layout.height * 4), 4) << layout.width << "x" << layout.height;
    EXPECT_LE(std::abs(layout.x - (windowWidth - layout.x - layout.width)), 1);
    EXPECT_LE(std::abs(layout.y - (windowHeight - layout.y - layout.height)), 1);
    EXPECT_GT(layout.x, 0);
    EXPECT_GT(layout.y, 0);
    // As large as the border band allows on one axis.
    const int margin = std::min(windowWidth, windowHeight) / 20;
    // One axis is enough, as the other has spare room: 1920x1080 has a margin of 54, so x or y
    // must be at most 55.
    EXPECT_TRUE(layout.x - margin <= 1 || layout.y - margin <= 1);
}

INSTANTIATE_TEST_SUITE_P(PictureLayout, PictureLayoutOf,
                         ::testing::Values(WindowSize{960, 720}, WindowSize{1920, 1080},
                                           WindowSize{800, 1200}, WindowSize{320, 240},
                                           WindowSize{3840, 2160}, WindowSize{1776, 1332}));

} // namespace
} // namespace orvex
