// The window draws only the rows that changed; every picture still shows as
// the whole frame drawn afresh.
#include "picture/FramePicture.h"
#include "picture/PictureLayout.h"
#include "platform/window/SdlTestDrivers.h"
#include "platform/window/WindowDevice.h"
#include "support/ProgramHarness.h"
#include "support/SampleRuns.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

// Where two windows' pixels first differ, the cursor's block left out (its
// blink goes by the clock); empty when they do not.
std::string firstDifference(const WindowPixels& shown, const WindowPixels& expected, const Frame& frame) {
    // The sizes must match before the loops run, since both pictures are read with the width and
    // height of the first.
    if (shown.width != expected.width || shown.height != expected.height) {
        return "another size";
    }
    const PictureLayout layout = layoutPicture(shown.width, shown.height);
    const auto cursor = cursorBlock(frame);
    // Text cells are 8 by 16 pixels, so 80 columns by 25 rows make a picture of 640 by 400. A
    // graphics frame brings its own size.
    const int pictureWidth = frame.mode == DisplayMode::Text ? 640 : frame.pixels.width();
    const int pictureHeight = frame.mode == DisplayMode::Text ? 400 : frame.pixels.height();
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            if (cursor) {
                // The block is widened by one picture pixel on each side, because scaling may put
                // its edge slightly off. Multiplying before dividing keeps the integer result
                // exact enough: with a layout 1280 wide for 640 picture pixels, a block at x 8 and
                // 8 wide is skipped from 14 up to, but not including, 34, counted from the
                // layout's left edge.
                const int left = layout.x + (cursor->x - 1) * layout.width / pictureWidth;
                const int top = layout.y + (cursor->y - 1) * layout.height / pictureHeight;
                const int right = layout.x + (cursor->x + cursor->width + 1) * layout.width / pictureWidth;
                const int bottom =
                    layout.y + (cursor->y + cursor->height + 1) * layout.height / pictureHeight;
                if (x >= left && x < right && y >= top && y < bottom) {
                    continue;
                }
            }
            if (shown.at(x, y) != expected.at(x, y)) {
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    return {};
}

class WindowDrawingOfRuns : public ::testing::TestWithParam<testing::SampleRun> {};

TEST_P(WindowDrawingOfRuns, EveryPictureShowsAsTheWholeFrameDrawnAfresh) {
    testing::useHeadlessSdl();
    testing::ProgramHarness harness(GetParam().keys);
    harness.startUp = GetParam().startUp;
    harness.device.recordFrames = false;
    harness.device.recordPresentedFrames = true;
    harness.device.secondsPerClockReading = 0.004;
    harness.run();
    const auto& presented = harness.device.presentedFrames();
    // Without this check a run that presented nothing would pass, as the loop would compare no
    // pictures.
    ASSERT_GT(presented.size(), 3u);
    WindowDevice changes{WindowOptions{}};
    WindowDevice whole{WindowOptions{}};
    // Every few pictures, so that the test stays quick; the changes between are taken in all the same.
    for (std::size_t i = 0; i < presented.size(); ++i) {
        // This window must be given each picture in turn: a skipped one would take its changed
        // rows with it and leave old rows showing.
        changes.present(presented[i].frame, presented[i].changed);
        // With 12 pictures, numbers 0, 5, 10 and 11 are compared; the last is included whatever
        // the count.
        if (i % 5 == 0 || i + 1 == presented.size()) {
            whole.present(presented[i].frame);
            ASSERT_EQ(firstDifference(changes.readPixels(), whole.readPixels(), presented[i].frame), "")
                << "picture " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, WindowDrawingOfRuns, ::testing::ValuesIn(testing::sampleRuns()),
                         [](const auto& param) { return param.param.name; });

TEST(WindowDrawing, RowsApartAreEachDrawn) {
    testing::useHeadlessSdl();
    testing::ProgramHarness harness;
    harness.run();
    Frame frame = harness.screen();
    WindowDevice changes{WindowOptions{}};
    // The first picture goes out whole, so that the marked rows below are drawn over a known
    // state.
    changes.present(frame);
    ChangedRows changed;
    // Two rows stand alone and two are neighbours, so both separate rows and a run of adjacent
    // rows are covered.
    for (const int row : {2, 10, 11, 24}) {
        frame.text.at(row, 40) = Cell{'#', 12, 4};
        changed.mark(row);
    }
    changes.present(frame, changed);
    WindowDevice whole{WindowOptions{}};
    whole.present(frame);
    EXPECT_EQ(firstDifference(changes.readPixels(), whole.readPixels(), frame), "");
}

} // namespace
} // namespace orvex
