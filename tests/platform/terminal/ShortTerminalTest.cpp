// The screen on a terminal one row short of it, and the terminals that are asked for the row.
#include "platform/terminal/ShortTerminal.h"

#include <gtest/gtest.h>

#include <string>

namespace orvex {
namespace {

// Keeps only the low byte of each glyph, which is enough to find ASCII text in a row; block
// characters do not survive it.
std::string rowText(const TerminalGrid& grid, int row) {
    std::string text;
    for (int column = 0; column < grid.width(); ++column) {
        text += static_cast<char>(grid.at(row, column).glyph);
    }
    return text;
}

// Each row holds its own number's last digit in column 1, and row 25 an 'L'.
Frame numberedRows(int cursorRow) {
    // Rows and columns of the text screen count from 1, those of a terminal grid from 0: the digit
    // in column 1 is found in grid column 0, the 'L' in grid column 1.
    Frame frame;
    frame.text.fillRows(1, 25, Cell{' ', 14, 1});
    for (int row = 1; row <= 25; ++row) {
        frame.text.at(row, 1) = Cell{static_cast<std::uint8_t>('0' + row % 10), 15, 1};
    }
    frame.text.at(25, 2) = Cell{'L', 15, 1};
    frame.cursorVisible = true;
    frame.cursorRow = cursorRow;
    frame.cursorColumn = 3;
    return frame;
}

// Checks the size rules and the placement together, for sizes around the limits of 80 columns and
// of 24 and 25 rows.
TEST(ScreenPlacement, FitsFrom80x24AndLeavesOutOneRowWhenShort) {
    struct Case {
        int width, height, cursorRow;
        bool fits, oneShort;
        int top, left;
    };
    for (const Case& c : {
             // A larger terminal centres the screen, rounding down: 200x60 gives (60 - 25) / 2 =
             // 17 and (200 - 80) / 2 = 60. A top of -1 puts the screen's first row above the
             // terminal, which happens only with 24 rows and the cursor on row 25.
             Case{80, 25, 25, true, false, 0, 0},
             Case{80, 24, 5, true, true, 0, 0},
             Case{80, 24, 24, true, true, 0, 0},
             Case{80, 24, 25, true, true, -1, 0},
             Case{100, 24, 25, true, true, -1, 10},
             Case{200, 60, 25, true, false, 17, 60},
             Case{79, 24, 5, false, false, 0, 0},
             Case{80, 23, 5, false, false, 0, 0},
         }) {
        EXPECT_EQ(screenFits(c.width, c.height), c.fits) << c.width << "x" << c.height;
        EXPECT_EQ(screenIsOneRowShort(c.width, c.height), c.oneShort) << c.width << "x" << c.height;
        // A placement is asked for only where the screen fits.
        if (c.fits) {
            const ScreenPlacement at = placeScreen(c.width, c.height, c.cursorRow);
            EXPECT_EQ(at.top, c.top) << c.width << "x" << c.height << " cursor on " << c.cursorRow;
            EXPECT_EQ(at.left, c.left) << c.width << "x" << c.height;
        }
    }
}

// Follows the cursor through the same shift as the rows: on row 25 with top -1 it lands in grid
// row 23, the last of the 24, and on row 5 with top 0 in grid row 4.
TEST(ScreenPlacement, OneRowShortShowsRows1To24OrWithTheCursorOnRow25Rows2To25) {
    const TerminalGrid usual = composeFrame(numberedRows(5), 80, 24);
    ASSERT_EQ(usual.height(), 24);
    EXPECT_EQ(usual.at(0, 0).glyph, U'1');
    EXPECT_EQ(usual.at(23, 0).glyph, U'4');
    EXPECT_EQ(cursorOf(numberedRows(5), 80, 24), (TerminalCursor{true, 4, 2}));

    const TerminalGrid atTheBottom = composeFrame(numberedRows(25), 80, 24);
    ASSERT_EQ(atTheBottom.height(), 24);
    EXPECT_EQ(atTheBottom.at(0, 0).glyph, U'2');
    EXPECT_EQ(atTheBottom.at(23, 1).glyph, U'L');
    EXPECT_EQ(cursorOf(numberedRows(25), 80, 24), (TerminalCursor{true, 23, 2}));

    // Ten spare columns put 5 on the left, so the 'L' moves from grid column 1 to 6.
    const TerminalGrid wide = composeFrame(numberedRows(25), 90, 24);
    EXPECT_EQ(wide.at(23, 6).glyph, U'L');
}

// An empty second or third value counts like a missing one, while a filled one forbids asking. The
// terminal's name alone can forbid it too, as the screen and tmux names show, but a missing name
// does not.
TEST(ShortTerminal, AsksForTheRowOnlyOutsideMultiplexers) {
    struct Case {
        const char* term;
        const char* tmux;
        const char* sty;
        bool asks;
    };
    for (const Case& c : {
             Case{"xterm-256color", nullptr, nullptr, true},
             Case{nullptr, nullptr, nullptr, true},
             Case{"xterm-256color", "", "", true},
             Case{"xterm-256color", "/tmp/tmux-0/default,1,0", nullptr, false},
             Case{"xterm", nullptr, "1234.pts-0.host", false},
             Case{"screen-256color", nullptr, nullptr, false},
             Case{"tmux-256color", nullptr, nullptr, false},
         }) {
        EXPECT_EQ(mayAskForRows(c.term, c.tmux, c.sty), c.asks)
            << (c.term ? c.term : "-") << " " << (c.tmux ? c.tmux : "-") << " " << (c.sty ? c.sty : "-");
    }
    // The sequence asks for a text area of 25 rows and repeats the present width, so that only the
    // height would change.
    EXPECT_EQ(rowsRequest(80), "\x1b[8;25;80t");
    EXPECT_EQ(rowsRequest(132), "\x1b[8;25;132t");
}

// Walks one notice through its life: started by its first placing, moved away from the cursor,
// gone when its time is up, and not started again.
TEST(ShortTerminal, NoticeShowsOnceForAWhileAwayFromTheCursor) {
    ShortTerminalNotice notice;
    const Frame frame = numberedRows(5);
    // The grid is composed afresh at each call, so whatever the notice wrote into an earlier one
    // is gone; only the notice object itself remembers anything between calls.
    auto shownAt = [&](const Frame& shown, double now, bool oneRowShort = true) {
        TerminalGrid grid = composeFrame(shown, 80, 24);
        notice.place(grid, placeScreen(80, 24, shown.cursorRow), cursorOf(shown, 80, 24), oneRowShort, now);
        return grid;
    };
    const TerminalGrid first = shownAt(frame, 100.0);
    EXPECT_NE(rowText(first, 23).find("24 rows"), std::string::npos) << rowText(first, 23);
    // The band reaches to the first column, so it covers the row's digit as well.
    EXPECT_EQ(first.at(23, 0).background, palette16[7]);
    EXPECT_EQ(rowText(first, 0)[0], '1');
    EXPECT_EQ(notice.endsAt(), 100.0 + ShortTerminalNotice::shownFor);

    // The cursor on the bottom row: the notice goes to the top.
    const TerminalGrid cursorBelow = shownAt(numberedRows(25), 101.0);
    EXPECT_NE(rowText(cursorBelow, 0).find("24 rows"), std::string::npos) << rowText(cursorBelow, 0);
    EXPECT_EQ(cursorBelow.at(23, 1).glyph, U'L');

    // The end time itself no longer belongs to the notice: at exactly that moment the grid is left
    // untouched and no end time remains.
    const TerminalGrid later = shownAt(frame, 100.0 + ShortTerminalNotice::shownFor);
    EXPECT_EQ(later, composeFrame(frame, 80, 24));
    EXPECT_FALSE(notice.endsAt());
    EXPECT_EQ(shownAt(frame, 200.0), composeFrame(frame, 80, 24)) << "said once";
}

// A notice counts as said only when its time has run out. Here the terminal grows after a tenth of
// a second, so the notice ends early and may start afresh at 50.0.
TEST(ShortTerminal, NoticeCutShortByTheTerminalGrowingIsShownAgainLater) {
    ShortTerminalNotice notice;
    const Frame frame = numberedRows(5);
    TerminalGrid grid = composeFrame(frame, 80, 24);
    notice.place(grid, placeScreen(80, 24, 5), cursorOf(frame, 80, 24), true, 10.0);
    TerminalGrid tall = composeFrame(frame, 80, 25);
    // With 25 rows the notice must leave the grid alone, although its time is far from over.
    notice.place(tall, placeScreen(80, 25, 5), cursorOf(frame, 80, 25), false, 10.1);
    EXPECT_EQ(tall, composeFrame(frame, 80, 25));
    EXPECT_FALSE(notice.endsAt());

    TerminalGrid again = composeFrame(frame, 80, 24);
    notice.place(again, placeScreen(80, 24, 5), cursorOf(frame, 80, 24), true, 50.0);
    EXPECT_NE(rowText(again, 23).find("24 rows"), std::string::npos);
}

} // namespace
} // namespace orvex
