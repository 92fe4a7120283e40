/*
 * Checks the way from a frame to the terminal in two steps: composing a grid of cells with its
 * cursor, and turning that grid into bytes. The renderer tests mostly feed those bytes to an
 * emulated terminal and compare what it shows with a grid composed afresh. The renderer remembers
 * what it last drew, so many tests render a base frame first, change a few cells and then look at
 * the second output. Comparing screens proves the picture right, while counting sequences and
 * bytes keeps the output small.
 */
#include "platform/terminal/TerminalRenderer.h"

#include "support/EmulatedTerminal.h"

#include <gtest/gtest.h>

#include <string>

namespace orvex {
namespace {

// Rows count from 1. The red border differs from the blue screen, so a misplaced margin shows, but
// at 80x25 there is no margin and the whole terminal is one colour.
Frame blueScreen() {
    Frame frame;
    frame.text.fillRows(1, 25, Cell{' ', 14, 1});
    frame.border = 4;
    return frame;
}

// The search goes on one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

TEST(TerminalGrid, CentresTheScreenInALargerTerminal) {
    // Half the spare room, rounded down: (30 - 25) / 2 = 2 rows and (100 - 80) / 2 = 10 columns.
    // At 81x26 the odd row and column fall to the bottom and the right.
    EXPECT_EQ(placeScreen(100, 30).top, 2);
    EXPECT_EQ(placeScreen(100, 30).left, 10);
    EXPECT_EQ(placeScreen(80, 25).top, 0);
    EXPECT_EQ(placeScreen(81, 26).left, 0);

    Frame frame = blueScreen();
    frame.text.at(1, 1) = Cell{'A', 15, 2};
    frame.text.at(25, 80) = Cell{'Z', 0, 7};
    const TerminalGrid grid = composeFrame(frame, 100, 30);
    EXPECT_EQ(grid.at(2, 10), (TerminalCell{U'A', palette16[15], palette16[2]}));
    // Frame cells count from 1 and grid cells from 0, so row 25, column 80 lands on 2 + 24 = 26
    // and 10 + 79 = 89.
    EXPECT_EQ(grid.at(26, 89), (TerminalCell{U'Z', palette16[0], palette16[7]}));
    const TerminalCell border{U' ', palette16[4], palette16[4]};
    // Two opposite corners and the cells that touch the screen on its four sides, where an offset
    // wrong by one would show.
    for (const auto& [row, column] : {std::pair{0, 0}, {1, 50}, {2, 9}, {2, 90}, {27, 50}, {29, 99}}) {
        EXPECT_EQ(grid.at(row, column), border) << row << "," << column;
    }
}

TEST(TerminalGrid, ShowsCodePage437GlyphsInTheirColours) {
    Frame frame = blueScreen();
    frame.text.at(3, 5) = Cell{0x01, 15, 4};
    frame.text.at(3, 6) = Cell{0xC9, 15, 1};
    // Code 0 must become a space: a terminal gives a NUL byte no cell, and the rest of the row
    // would shift.
    frame.text.at(3, 7) = Cell{0x00, 15, 1};
    const TerminalGrid grid = composeFrame(frame, 80, 25);
    EXPECT_EQ(grid.at(2, 4), (TerminalCell{U'\u263A', palette16[15], palette16[4]}));
    EXPECT_EQ(grid.at(2, 5).glyph, U'\u2554');
    EXPECT_EQ(grid.at(2, 6).glyph, U' ');
}

TEST(TerminalGrid, PlacesTheCursorInTheCentredScreen) {
    Frame frame = blueScreen();
    frame.cursorVisible = true;
    frame.cursorRow = 5;
    frame.cursorColumn = 12;
    // Row 2 + 5 - 1 = 6 and column 10 + 12 - 1 = 21, counted from 0.
    EXPECT_EQ(cursorOf(frame, 100, 30), (TerminalCursor{true, 6, 21}));
    EXPECT_EQ(cursorOf(frame, 80, 25), (TerminalCursor{true, 4, 11}));
}

TEST(TerminalGrid, TooSmallMessageFitsTheTerminal) {
    const TerminalGrid grid = composeTooSmall(30, 5);
    std::string shown;
    for (int row = 0; row < grid.height(); ++row) {
        for (int column = 0; column < grid.width(); ++column) {
            shown += static_cast<char>(grid.at(row, column).glyph);
        }
        // The line break keeps digits at the end of one row from joining those of the next into a
        // number that is not shown.
        shown += '\n';
    }
    EXPECT_NE(shown.find("80"), std::string::npos) << shown;
    EXPECT_NE(shown.find("24"), std::string::npos) << shown;
    // With a single cell the message has to be cut off, not written past the grid.
    EXPECT_NO_THROW(composeTooSmall(1, 1));
}

// A renderer and the terminal its bytes go to.
struct RenderedTerminal {
    explicit RenderedTerminal(int width = 80, int height = 25, ColourDepth depth = ColourDepth::TrueColour)
        : renderer(depth), terminal(width, height), width_(width), height_(height) {}

    // Keeps the emulated terminal in step with the renderer's memory, so a test must not call the
    // renderer past it. The bytes are returned for counting.
    std::string render(const Frame& frame) {
        const std::string out =
            renderer.render(composeFrame(frame, width_, height_), cursorOf(frame, width_, height_));
        terminal.feed(out);
        return out;
    }
    // Returns an empty string when screen and cursor match. The expected grid is composed from the
    // frame, not taken from the renderer, so a wrong memory there cannot hide a fault.
    std::string shows(const Frame& frame) const {
        return testing::firstDifference(terminal, composeFrame(frame, width_, height_),
                                        cursorOf(frame, width_, height_));
    }

    TerminalRenderer renderer;
    testing::EmulatedTerminal terminal;
    int width_;
    int height_;
};

TEST(TerminalRenderer, FirstRenderPaintsEveryCellAndAnUnchangedFrameNothing) {
    RenderedTerminal run;
    const Frame frame = blueScreen();
    const std::string first = run.render(frame);
    EXPECT_EQ(run.shows(frame), "");
    EXPECT_EQ(count(first, "\x1b[2J"), 1u) << "a single-colour screen is one erase";
    EXPECT_EQ(count(first, "\x1b[48;2;"), 1u) << "one colour change for a single-colour screen";
    // Hiding the cursor takes 6 bytes, the blue background 15 and the erase 4, 25 together.
    // Writing the 2000 blanks out would go far past the limit.
    EXPECT_LT(first.size(), 40u) << "nothing but the pen and the erase";
    EXPECT_EQ(first.find("\x1b[?1049"), std::string::npos) << "no alternate screen";
    EXPECT_EQ(run.render(frame), "");
}

TEST(TerminalRenderer, AChangedCellCostsItsMoveItsColoursAndItsGlyph) {
    RenderedTerminal run(80, 25, ColourDepth::Colours16);
    Frame frame = blueScreen();
    run.render(frame);
    frame.text.at(7, 30) = Cell{'X', 15, 4};
    const std::string out = run.render(frame);
    // Colour 4 is red here but 1 in the terminal's own numbering, hence 41, and bright white 15
    // becomes 97. The nine bytes are this sequence and the glyph.
    EXPECT_EQ(out.substr(out.size() - 9), "\x1b[97;41mX");
    EXPECT_LE(out.size(), std::string("\x1b[7;30H\x1b[97;41mX").size());
}

TEST(TerminalRenderer, SendsOnlyTheColourThatChanges) {
    RenderedTerminal run;
    Frame frame = blueScreen();
    run.render(frame);
    // Differs from the cells around it in the foreground alone.
    frame.text.at(7, 30) = Cell{'X', 15, 1};
    const std::string out = run.render(frame);
    EXPECT_EQ(run.shows(frame), "");
    EXPECT_EQ(count(out, "38;2;255;255;255"), 1u);
    EXPECT_EQ(count(out, "48;2;"), 0u) << "the background stays blue";
}

TEST(TerminalRenderer, NearbyChangesInARowNeedNoCursorPositions) {
    RenderedTerminal run;
    Frame frame = blueScreen();
    run.render(frame);
    // Columns 30 and 32 leave one unchanged blank between them. Writing it again costs one byte,
    // while even the shortest cursor sequence takes three.
    frame.text.at(7, 30) = Cell{'A', 14, 1};
    frame.text.at(7, 32) = Cell{'B', 14, 1};
    frame.text.at(8, 32) = Cell{'C', 14, 1};
    frame.text.at(8, 79) = Cell{'D', 14, 1};
    const std::string out = run.render(frame);
    EXPECT_EQ(run.shows(frame), "");
    // H ends an absolute cursor position, and none of the glyphs drawn is an H, so this counts the
    // positions.
    EXPECT_EQ(count(out, "H"), 1u)
        << "one position, then the blank between written again, a line feed and a move";
}

TEST(TerminalRenderer, AHalfBlockIsDrawnTheWayThatKeepsThePen) {
    RenderedTerminal run;
    Frame frame;
    frame.mode = DisplayMode::Graphics640x350;
    frame.pixels.reset(640, 350, 8, 14);
    run.render(frame);
    // Cells 1 and 2 of row 1: red over green, then green over red.
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 14; ++y) {
            // Left of x = 8 the upper seven lines get 4 and the lower seven 2; from x = 8 on it is
            // the other way round.
            frame.pixels.setPixel(x, y, (y < 7) == (x < 8) ? 4 : 2);
        }
    }
    const std::string out = run.render(frame);
    EXPECT_EQ(run.shows(frame), "");
    // The first cell sets red as foreground and green as background for an upper half block. The
    // second needs the same pair with the lower half block, so no second colour sequence may
    // follow.
    EXPECT_EQ(count(out, "\x1b[38"), 1u) << out;
    EXPECT_EQ(count(out, "\x1b[48"), 0u) << "both colours in one sequence, then the lower half block";
}

TEST(TerminalRenderer, AGlyphDrawnWideCannotShiftTheRestOfItsRow) {
    RenderedTerminal run;
    // The box line below, U+2500, is of ambiguous width, and this terminal moves two columns after
    // it. The renderer must therefore place the cursor again before the next glyph instead of
    // counting on one column.
    run.terminal.wideAmbiguous = true;
    Frame frame = blueScreen();
    frame.text.at(3, 5) = Cell{0xC4, 15, 1};
    frame.text.at(3, 6) = Cell{'a', 15, 1};
    frame.text.at(3, 7) = Cell{'b', 15, 1};
    run.render(frame);
    EXPECT_EQ(run.terminal.screen().at(2, 4).glyph, U'\u2500');
    EXPECT_EQ(run.terminal.screen().at(2, 5).glyph, U'a');
    EXPECT_EQ(run.terminal.screen().at(2, 6).glyph, U'b');
    // A blank here shows that nothing was pushed to the right.
    EXPECT_EQ(run.terminal.screen().at(2, 7).glyph, U' ');
}

TEST(TerminalRenderer, TheLastCellIsDrawnWithoutScrolling) {
    RenderedTerminal run;
    Frame frame = blueScreen();
    run.render(frame);
    frame.text.at(25, 80) = Cell{'E', 14, 1};
    // If writing the bottom right cell scrolled the screen, this letter would leave the first row
    // and the comparison would fail.
    frame.text.at(1, 1) = Cell{'S', 14, 1};
    run.render(frame);
    EXPECT_EQ(run.shows(frame), "");
}

TEST(TerminalRenderer, BorderChangeRepaintsTheBorderOnly) {
    RenderedTerminal run(100, 30);
    Frame frame = blueScreen();
    run.render(frame);
    frame.border = 15;
    const std::string out = run.render(frame);
    EXPECT_EQ(run.shows(frame), "");
    EXPECT_EQ(count(out, "48;2;255;255;255"), 1u) << "one colour change";
    EXPECT_EQ(count(out, "48;2;0;0;170"), 0u) << "nothing of the screen";
    // The border has 3000 - 2000 = 1000 cells, so writing each as a blank would already reach the
    // limit.
    EXPECT_LT(out.size(), 100u * 30u - 80u * 25u) << "less than a byte a border cell: erased, not written";
}

TEST(TerminalRenderer, ResizeAndInvalidateRepaintEverything) {
    TerminalRenderer renderer(ColourDepth::TrueColour);
    Frame frame = blueScreen();
    frame.text.at(2, 3) = Cell{'A', 15, 4};
    // These bytes go nowhere; the call just gives the renderer an 80x25 picture to remember. The
    // terminals below never got it, so cells left out as unchanged would show as differences.
    renderer.render(composeFrame(frame, 80, 25), cursorOf(frame, 80, 25));
    // Each time over a terminal whose every cell shows something else.
    testing::EmulatedTerminal resized(100, 30);
    resized.feed(renderer.render(composeFrame(frame, 100, 30), cursorOf(frame, 100, 30)));
    EXPECT_EQ(testing::firstDifference(resized, composeFrame(frame, 100, 30), cursorOf(frame, 100, 30)), "");
    renderer.invalidate();
    testing::EmulatedTerminal invalidated(100, 30);
    invalidated.feed(renderer.render(composeFrame(frame, 100, 30), cursorOf(frame, 100, 30)));
    EXPECT_EQ(testing::firstDifference(invalidated, composeFrame(frame, 100, 30), cursorOf(frame, 100, 30)),
              "");
    // With true, the renderer goes on from the cells it has drawn. The screen stays at column 10,
    // since (101 - 80) / 2 is still 10, so just the 30 border cells of the new last column are
    // missing.
    renderer.resize(101, 30, true);
    invalidated.resize(101, 30);
    const std::string wider = renderer.render(composeFrame(frame, 101, 30), cursorOf(frame, 101, 30));
    invalidated.feed(wider);
    EXPECT_EQ(testing::firstDifference(invalidated, composeFrame(frame, 101, 30), cursorOf(frame, 101, 30)),
              "");
    EXPECT_EQ(count(wider, "\x1b[2J"), 0u) << "the new column only";
    EXPECT_LT(wider.size(), 30u * 6u);
}

TEST(TerminalRenderer, ShowsAndHidesTheCursor) {
    RenderedTerminal run;
    Frame frame = blueScreen();
    const std::string first = run.render(frame);
    // The hiding is sent although no cursor was ever shown, because the renderer cannot know how
    // the terminal starts.
    EXPECT_NE(first.find("\x1b[?25l"), std::string::npos);
    EXPECT_EQ(first.find("\x1b[?25h"), std::string::npos);

    frame.cursorVisible = true;
    frame.cursorRow = 6;
    frame.cursorColumn = 4;
    const std::string shown = run.render(frame);
    // The showing comes last, after the cursor has been moved to its place, so it does not flash
    // where the drawing ended.
    EXPECT_EQ(shown.substr(shown.size() - 6), "\x1b[?25h");
    EXPECT_EQ(run.shows(frame), "");

    // Typing a character: hidden while drawing, then shown behind it.
    frame.text.at(6, 4) = Cell{'a', 15, 1};
    frame.cursorColumn = 5;
    const std::string typed = run.render(frame);
    EXPECT_EQ(typed.substr(0, 6), "\x1b[?25l");
    EXPECT_EQ(typed.substr(typed.size() - 6), "\x1b[?25h");

    frame.cursorVisible = false;
    // Hiding is the whole output: no cell is drawn again and the cursor is not moved.
    EXPECT_EQ(run.render(frame), "\x1b[?25l");
    EXPECT_EQ(run.render(frame), "");
}

TEST(TerminalRenderer, TheCellUnderTheCursorGetsItsOwnForeground) {
    // Many terminals draw the cursor in the foreground of the cell under it.
    RenderedTerminal run;
    Frame frame = blueScreen();
    // A blank looks the same in any foreground, so the first render may leave another colour
    // there. Once the cursor stands on it the colour matters, and the cell must be sent although
    // its look is unchanged.
    frame.text.at(10, 10) = Cell{' ', 2, 1};
    run.render(frame);
    frame.cursorVisible = true;
    frame.cursorRow = 10;
    frame.cursorColumn = 10;
    run.render(frame);
    EXPECT_EQ(run.terminal.screen().at(9, 9).foreground, palette16[2]);
    EXPECT_EQ(run.shows(frame), "");
}

} // namespace
} // namespace orvex
