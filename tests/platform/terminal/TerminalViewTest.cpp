// What the terminal shows, read back from the bytes the terminal device writes.
#include "platform/terminal/TerminalView.h"

#include "support/EmulatedTerminal.h"
#include "support/ProgramHarness.h"
#include "support/SampleRuns.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using testing::EmulatedTerminal;

// The margin in the border colour, as composeFrame gives it.
constexpr TerminalLook paintedBorder{true, false, false};

// The bytes that bring the terminal from the view's last output to this frame. They must be fed to
// the terminal that got all the earlier ones, since the view sends differences.
std::string show(TerminalView& view, const Frame& frame, const ChangedRows& changed) {
    view.take(frame, changed);
    return view.redraw();
}

// Tells the view its new size and returns the bytes for it, drawn from the frame it already holds.
std::string resize(TerminalView& view, int width, int height) {
    view.resize(width, height);
    return view.redraw();
}

// A terminal's size in cells.
struct Size {
    int width;
    int height;
};

// The colours that keep a graphics screen's lines in the look, found afresh.
LineColours linesOf(const Frame& frame, const TerminalLook& look) {
    if (frame.mode == DisplayMode::Text) {
        return {};
    }
    ScreenCells cells;
    cells.take(frame, ChangedRows::all());
    return LineColours::of(cells.grid(), look);
}

class TerminalViewOfRuns : public ::testing::TestWithParam<testing::SampleRun> {};

// Each picture the program presents shows in the terminal exactly as the
// whole frame composed from scratch and fitted to the look, whichever rows
// the bytes sent were for.
TEST_P(TerminalViewOfRuns, EveryPictureShowsAsTheFrameComposedFromScratch) {
    testing::ProgramHarness harness(GetParam().keys);
    harness.startUp = GetParam().startUp;
    harness.device.recordFrames = false;
    harness.device.recordPresentedFrames = true;
    // Slow drawing: many pictures on the way, each with few changes.
    harness.device.secondsPerClockReading = 0.004;
    harness.run();
    const auto& presented = harness.device.presentedFrames();
    ASSERT_GT(presented.size(), 3u);
    const struct {
        const char* name;
        TerminalLook look;
    } looks[] = {
        {"painted border", paintedBorder},
        {"the terminal's own margin", TerminalLook{}},
        {"eight backgrounds", TerminalLook{true, false, true}},
    };
    for (const auto& [name, look] : looks) {
        for (const Size size : {Size{80, 25}, Size{100, 30}}) {
            TerminalView view(ColourDepth::TrueColour, size.width, size.height, look);
            EmulatedTerminal terminal(size.width, size.height);
            terminal.feed(resize(view, size.width, size.height));
            for (std::size_t i = 0; i < presented.size(); ++i) {
                const Frame& frame = presented[i].frame;
                terminal.feed(show(view, frame, presented[i].changed));
                TerminalGrid expected = composeFrame(frame, size.width, size.height);
                fitToLook(expected, placeScreen(size.width, size.height, frame.cursorRow), look,
                          linesOf(frame, look));
                ASSERT_EQ(
                    testing::firstDifference(terminal, expected, cursorOf(frame, size.width, size.height)),
                    "")
                    << "picture " << i << " at " << size.width << "x" << size.height << " with " << name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, TerminalViewOfRuns, ::testing::ValuesIn(testing::sampleRuns()),
                         [](const auto& param) { return param.param.name; });

// The screen on which the program comes to rest without any keys, a real picture with varied text
// and colours.
Frame menuFrame() {
    testing::ProgramHarness harness;
    harness.run();
    return harness.screen();
}

struct ViewAndTerminal {
    // Sizes the view before it gets its first frame and feeds both outputs in that order, so a
    // test starts with the terminal already showing the frame. The body can use the frame because
    // members are initialised before it runs.
    ViewAndTerminal(int width, int height)
        : view(ColourDepth::TrueColour, width, height, paintedBorder), terminal(width, height) {
        terminal.feed(orvex::resize(view, width, height));
        terminal.feed(show(view, frame, ChangedRows::all()));
    }
    std::string resize(int width, int height) {
        // The terminal changes first, as a real one has its new size before the program hears of
        // it.
        terminal.resize(width, height);
        // Qualified, because inside this struct the plain name finds the member function and not
        // the helper above.
        const std::string out = orvex::resize(view, width, height);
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
    // The screen stays at column 0, since (81 - 80) / 2 rounds down to 0, so nothing drawn before
    // has to move.
    const std::string out = run.resize(81, 25);
    EXPECT_EQ(run.shows(81, 25), "");
    // The new column's 25 border cells: the least bytes that draw them are 82.
    EXPECT_LE(out.size(), 2u * 82u) << out.size() << " bytes";
    EXPECT_EQ(run.resize(81, 25), "") << "the same size again changes nothing";
}

// Told nothing of where the rows went (no answer, or one that cannot be trusted).
TEST(TerminalView, ATallerTerminalThatMayHaveMovedItsLinesIsPaintedWhole) {
    ViewAndTerminal run(80, 25);
    run.terminal.resize(80, 27);
    run.terminal.pullDown(2);
    run.terminal.feed(resize(run.view, 80, 27));
    EXPECT_EQ(run.shows(80, 27), "");
}

// Its cursor showed that it kept its rows, maybe lower: the picture reads
// back exactly for a few bytes, its rows moved into place with IL or DL.
TEST(TerminalView, ATallerTerminalThatKeptItsRowsGetsTheChangeOnly) {
    const struct {
        const char* name;
        bool cursorOnLastRow; // at 24 rows the picture then shows without its first row
        int rowsMovedDown;
    } cases[] = {
        {"kept in place", false, 0},
        {"a line pulled in above", false, 1},
        {"cursor on the 25th row, kept in place", true, 0},
        {"cursor on the 25th row, a line pulled in above", true, 1},
    };
    for (const auto& c : cases) {
        Frame frame = menuFrame();
        if (c.cursorOnLastRow) {
            frame.cursorRow = TextScreen::rows;
        }
        TerminalView view(ColourDepth::TrueColour, 80, 24, paintedBorder);
        EmulatedTerminal terminal(80, 24);
        terminal.feed(resize(view, 80, 24));
        terminal.feed(show(view, frame, ChangedRows::all()));
        terminal.resize(80, 25);
        terminal.pullDown(c.rowsMovedDown);
        view.resizeKeepingRows(80, 25, c.rowsMovedDown);
        const std::string out = view.redraw();
        terminal.feed(out);
        EXPECT_EQ(testing::firstDifference(terminal, composeFrame(frame, 80, 25), cursorOf(frame, 80, 25)),
                  "")
            << c.name;
        EXPECT_EQ(terminal.faults(), "") << c.name;
        view.forget();
        const std::size_t whole = view.redraw().size();
        EXPECT_LT(4 * out.size(), whole) << c.name << ": " << out.size() << " bytes";
    }
}

// kitty gives rows that were only erased its own colours when it takes a new
// size: told so, the view draws them again; not told, they stay wrong.
TEST(TerminalView, ATerminalThatResetsErasedRowsOnResizeGetsThemAgain) {
    for (const bool taller : {false, true}) {
        for (const bool told : {true, false}) {
            const int height = taller ? 24 : 25;
            ViewAndTerminal run(80, height);
            run.view.setErasedRowsKeptOnResize(!told);
            const int width = taller ? 80 : 81;
            run.terminal.resetErasedRows();
            run.terminal.resize(width, 25);
            if (taller) {
                run.view.resizeKeepingRows(width, 25, 0);
            } else {
                run.view.resize(width, 25);
            }
            run.terminal.feed(run.view.redraw());
            if (told) {
                EXPECT_EQ(run.shows(width, 25), "") << (taller ? "taller" : "wider");
            } else {
                EXPECT_NE(run.shows(width, 25), "") << "the emulated terminal does reset them";
            }
        }
    }
}

TEST(TerminalView, ATerminalTooSmallShowsTheMessageThenThePictureAgain) {
    ViewAndTerminal run(80, 25);
    // One column short of the 80 that the screen needs.
    run.resize(79, 25);
    EXPECT_EQ(testing::firstDifference(run.terminal, composeTooSmall(79, 25), TerminalCursor{}), "");
    // Frames that come meanwhile show once it is large enough.
    run.frame.text.at(5, 1) = Cell{'Q', 15, 4};
    run.terminal.feed(show(run.view, run.frame, ChangedRows::all()));
    EXPECT_EQ(testing::firstDifference(run.terminal, composeTooSmall(79, 25), TerminalCursor{}), "");
    // No frame is shown after this, so the 'Q' can only come from the one the view took while the
    // message stood.
    run.resize(90, 25);
    EXPECT_EQ(run.shows(90, 25), "");
}

TEST(TerminalView, ARepaintDrawsEverythingOverWhateverOthersLeft) {
    ViewAndTerminal run(80, 25);
    // A second terminal that never got the earlier bytes stands for a screen whose contents are
    // unknown.
    testing::EmulatedTerminal scribbled(80, 25);
    // Drops what the view believes is on the terminal but not the frame it took, so redraw() has
    // all it needs to write every cell again.
    run.view.forget();
    scribbled.feed(run.view.redraw());
    EXPECT_EQ(
        testing::firstDifference(scribbled, composeFrame(run.frame, 80, 25), cursorOf(run.frame, 80, 25)),
        "");
}

} // namespace
} // namespace orvex
