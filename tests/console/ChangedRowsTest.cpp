#include "console/ChangedRows.h"

#include "support/ProgramHarness.h"
#include "support/SampleRuns.h"
#include "support/ScreenText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvex {
namespace {

// Whether a row shows the same in two frames of one mode: its cells and, in a
// graphics mode, the pixels and printed characters of its cells.
bool rowShowsTheSame(const Frame& before, const Frame& after, int row) {
    for (int column = 1; column <= TextScreen::columns; ++column) {
        if (before.text.at(row, column) != after.text.at(row, column)) {
            return false;
        }
    }
    const PixelScreen& a = before.pixels;
    const PixelScreen& b = after.pixels;
    if (b.cellHeight() == 0) {
        return true;
    }
    for (int column = 1; column <= b.cellColumns(); ++column) {
        if (a.holdsCharacter(row, column) != b.holdsCharacter(row, column)) {
            return false;
        }
    }
    const auto rowPixels = static_cast<long>(b.width()) * b.cellHeight();
    const auto first = a.pixels().begin() + (row - 1) * rowPixels;
    return std::equal(first, first + rowPixels, b.pixels().begin() + (row - 1) * rowPixels);
}

class ChangedRowsOfRuns : public ::testing::TestWithParam<testing::SampleRun> {};

// Every drawing step that changes a row marks it, so a device that works out
// only the marked rows again shows every picture whole.
TEST_P(ChangedRowsOfRuns, EveryRowThatDiffersFromThePictureBeforeIsMarked) {
    testing::ProgramHarness harness(GetParam().keys);
    harness.startUp = GetParam().startUp;
    harness.device.recordFrames = false;
    harness.device.recordPresentedFrames = true;
    // Slow drawing: many pictures on the way, each with few changes.
    harness.device.secondsPerClockReading = 0.004;
    harness.run();
    const auto& presented = harness.device.presentedFrames();
    ASSERT_GT(presented.size(), 3u);
    EXPECT_TRUE(presented.front().changed.everything()) << "the first picture is new everywhere";
    for (std::size_t i = 1; i < presented.size(); ++i) {
        const Frame& before = presented[i - 1].frame;
        const Frame& after = presented[i].frame;
        const ChangedRows& changed = presented[i].changed;
        if (before.mode != after.mode || before.pixels.colourZeroDisplay != after.pixels.colourZeroDisplay) {
            EXPECT_TRUE(changed.everything()) << "picture " << i;
            continue;
        }
        for (int row = 1; row <= TextScreen::rows; ++row) {
            if (!changed.contains(row)) {
                ASSERT_TRUE(rowShowsTheSame(before, after, row))
                    << "picture " << i << ", row " << row << " changed unmarked\n"
                    << testing::screenDump(after);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, ChangedRowsOfRuns, ::testing::ValuesIn(testing::sampleRuns()),
                         [](const auto& param) { return param.param.name; });

TEST(ChangedRows, MarksRowsWithinTheScreenOnly) {
    ChangedRows rows;
    EXPECT_FALSE(rows.any());
    rows.mark(-3, 2);
    rows.mark(24, 40);
    for (int row = 1; row <= TextScreen::rows; ++row) {
        EXPECT_EQ(rows.contains(row), row <= 2 || row >= 24) << row;
    }
    EXPECT_FALSE(rows.contains(0));
    EXPECT_FALSE(rows.contains(26));
    EXPECT_FALSE(rows.everything());
    rows.markAll();
    EXPECT_TRUE(rows.everything());
    rows.clear();
    EXPECT_FALSE(rows.any());
}

} // namespace
} // namespace orvex
