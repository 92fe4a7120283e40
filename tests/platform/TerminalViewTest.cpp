// What the terminal shows, read back from the bytes the terminal device writes.
#include "platform/terminal/TerminalView.h"

#include "support/EmulatedTerminal.h"
#include "support/ProgramHarness.h"
#include "support/SampleRuns.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using testing::EmulatedTerminal;

struct Size {
    int width;
    int height;
};

class TerminalViewOfRuns : public ::testing::TestWithParam<testing::SampleRun> {};

// Each picture the program presents shows in the terminal exactly as the
// whole frame composed from scratch, whichever rows the bytes sent were for.
TEST_P(TerminalViewOfRuns, EveryPictureShowsAsTheFrameComposedFromScratch) {
    testing::ProgramHarness harness(GetParam().keys);
    harness.startUp = GetParam().startUp;
    harness.device.recordFrames = false;
    harness.device.recordPresentedFrames = true;
    // Slow drawing: many pictures on the way, each with few changes.
    harness.device.secondsPerClockReading = 0.004;
    harness.run();
    const auto& presented = harness.device.presentedFrames();
    // With a single picture the test would see little but the first full paint; later ones
    // exercise the updates by changed rows.
    ASSERT_GT(presented.size(), 3u);
    // Each size starts with a new view and a new terminal, so the pictures are replayed from an
    // empty screen at 80 by 25, which the program's screen fills, and again with room to spare.
    for (const Size size : {Size{80, 25}, Size{100, 30}}) {
        TerminalView view(ColourDepth::TrueColour, size.width, size.height);
        EmulatedTerminal terminal(size.width, size.height);
        // The view sends differences from what it believes the terminal shows, so all its output
        // has to be fed, and in the order it was made. Leaving out these first bytes would put the
        // two out of step.
        terminal.feed(view.resize(size.width, size.height));
        for (std::size_t i = 0; i < presented.size(); ++i) {
            const Frame& frame = presented[i].frame;
            // The view is told which rows changed; a row missing from that set would keep its old
            // cells and differ from the full composition.
            terminal.feed(view.show(frame, presented[i].changed));
            ASSERT_EQ(testing::firstDifference(terminal, composeFrame(frame, size.width, size.height),
                                               cursorOf(frame, size.width, size.height)),
                      "")
                << "picture " << i << " at " << size.width << "x" << size.height;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, TerminalViewOfRuns, ::testing::ValuesIn(testing::sampleRuns()),
                         [](const auto& param) { return param.param.name; });

// Runs the program without typed keys and takes the screen it ends with, which gives the tests
// below a real picture to work on.
Frame menuFrame() {
    testing::ProgramHarness harness;
    harness.run();
    return harness.screen();
}

// Keeps a view and an emulated terminal in step: what the view puts out on a change is fed to the
// terminal, and shows() then compares the terminal with the current frame composed afresh. Tests
// may change the frame, but have to pass it to the view themselves.
struct ViewAndTerminal {
    ViewAndTerminal(int width, int height)
        : view(ColourDepth::TrueColour, width, height), terminal(width, height) {
        terminal.feed(view.resize(width, height));
        // Nothing has been drawn yet, so all rows count as changed.
        terminal.feed(view.show(frame, ChangedRows::all()));
    }
    // The terminal changes size before the view's bytes reach it, as a real one does before its
    // program hears of it. The bytes are returned so that a test can judge how many were needed.
    std::string resize(int width, int height) {
        terminal.resize(width, height);
        const std::string out = view.resize(width, height);
        terminal.feed(out);
        return out;
    }
    std::string shows(int width, int height) const {
        return testing::firstDifference(terminal, composeFrame(frame, width, height),
                                        cursorOf(frame, width, height));
    }

    Frame frame = menuFrame();
    TerminalView view;
    EmulatedTerminal terminal;
};

TEST(TerminalView, AWiderTerminalGetsItsNewCellsOnly) {
    ViewAndTerminal run(80, 25);
    ASSERT_EQ(run.shows(80, 25), "");
    // A full repaint at this size would send 81 times 25, or 2025, glyphs, far more than the 164
    // bytes allowed below.
    const std::string out = run.resize(81, 25);
    EXPECT_EQ(run.shows(81, 25), "");
    // The new column's 25 border cells: the least bytes that draw them are 82.
    EXPECT_LE(out.size(), 2u * 82u) << out.size() << " bytes";
    EXPECT_EQ(run.resize(81, 25), "") << "the same size again changes nothing";
}

TEST(TerminalView, ATallerTerminalThatMovedItsLinesIsPaintedWhole) {
    ViewAndTerminal run(80, 25);
    run.terminal.resize(80, 27);
    // The emulator moves its lines between its own resize and the view's output, which is why
    // run.resize is not used here. The view cannot know where the old lines now stand, so sending
    // just the new rows would leave the picture out of place.
    run.terminal.pullDown(2);
    run.terminal.feed(run.view.resize(80, 27));
    EXPECT_EQ(run.shows(80, 27), "");
}

TEST(TerminalView, ATerminalTooSmallShowsTheMessageThenThePictureAgain) {
    ViewAndTerminal run(80, 25);
    // One column short of the 80 that the screen needs.
    run.resize(79, 25);
    EXPECT_EQ(testing::firstDifference(run.terminal, composeTooSmall(79, 25), TerminalCursor{}), "");
    // Frames that come meanwhile show once it is large enough.
    run.frame.text.at(5, 1) = Cell{'Q', 15, 4};
    run.terminal.feed(run.view.show(run.frame, ChangedRows::all()));
    EXPECT_EQ(testing::firstDifference(run.terminal, composeTooSmall(79, 25), TerminalCursor{}), "");
    // No further show follows, so the resize alone has to bring up the latest frame, with the Q in
    // it, and not the one from before the message.
    run.resize(90, 25);
    EXPECT_EQ(run.shows(90, 25), "");
}

TEST(TerminalView, ARepaintDrawsEverythingOverWhateverOthersLeft) {
    ViewAndTerminal run(80, 25);
    // This terminal has received none of the view's earlier output, so any cell the repaint took
    // for granted would be missing here.
    testing::EmulatedTerminal scribbled(80, 25);
    scribbled.feed(run.view.repaint(80, 25));
    EXPECT_EQ(
        testing::firstDifference(scribbled, composeFrame(run.frame, 80, 25), cursorOf(run.frame, 80, 25)),
        "");
}

} // namespace
} // namespace orvex
