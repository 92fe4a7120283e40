#include "platform/terminal/TerminalRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace orvex {
namespace {

Frame blueScreen() {
    Frame frame;
    frame.text.fillRows(1, 25, Cell{' ', 14, 1});
    frame.border = 4;
    return frame;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

TEST(TerminalGrid, CentresTheScreenInALargerTerminal) {
    EXPECT_EQ(placeScreen(100, 30).top, 2);
    EXPECT_EQ(placeScreen(100, 30).left, 10);
    EXPECT_EQ(placeScreen(80, 25).top, 0);
    EXPECT_EQ(placeScreen(81, 26).left, 0);

    Frame frame = blueScreen();
    frame.text.at(1, 1) = Cell{'A', 15, 2};
    frame.text.at(25, 80) = Cell{'Z', 0, 7};
    const TerminalGrid grid = composeFrame(frame, 100, 30);
    EXPECT_EQ(grid.at(2, 10), (TerminalCell{U'A', palette16[15], palette16[2]}));
    EXPECT_EQ(grid.at(26, 89), (TerminalCell{U'Z', palette16[0], palette16[7]}));
    const TerminalCell border{U' ', palette16[4], palette16[4]};
    for (const auto& [row, column] : {std::pair{0, 0}, {1, 50}, {2, 9}, {2, 90}, {27, 50}, {29, 99}}) {
        EXPECT_EQ(grid.at(row, column), border) << row << "," << column;
    }
}

TEST(TerminalGrid, ShowsCodePage437GlyphsInTheirColours) {
    Frame frame = blueScreen();
    frame.text.at(3, 5) = Cell{0x01, 15, 4};
    frame.text.at(3, 6) = Cell{0xC9, 15, 1};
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
        shown += '\n';
    }
    EXPECT_NE(shown.find("80"), std::string::npos) << shown;
    EXPECT_NE(shown.find("25"), std::string::npos) << shown;
    EXPECT_NO_THROW(composeTooSmall(1, 1));
}

TEST(TerminalRenderer, FirstRenderPaintsEveryCellAndAnUnchangedFrameNothing) {
    TerminalRenderer renderer(ColourDepth::TrueColour);
    const Frame frame = blueScreen();
    const std::string first = renderer.render(composeFrame(frame, 80, 25), cursorOf(frame, 80, 25));
    EXPECT_EQ(count(first, " "), 80u * 25u);
    EXPECT_EQ(count(first, "\x1b[38;2;"), 1u) << "one colour change for a single-colour screen";
    EXPECT_EQ(first.find("\x1b[?1049"), std::string::npos) << "no alternate screen";

    const std::string second = renderer.render(composeFrame(frame, 80, 25), cursorOf(frame, 80, 25));
    EXPECT_EQ(second, "");
}

TEST(TerminalRenderer, SendsOnlyTheChangedCell) {
    TerminalRenderer renderer(ColourDepth::Colours16);
    Frame frame = blueScreen();
    renderer.render(composeFrame(frame, 80, 25), cursorOf(frame, 80, 25));

    frame.text.at(7, 30) = Cell{'X', 15, 4};
    EXPECT_EQ(renderer.render(composeFrame(frame, 80, 25), cursorOf(frame, 80, 25)),
              "\x1b[7;30H\x1b[97;41mX");

    frame.text.at(7, 31) = Cell{'Y', 15, 4};
    frame.text.at(7, 32) = Cell{0xC4, 15, 4};
    frame.text.at(7, 33) = Cell{'Z', 15, 4};
    // Adjacent ASCII runs on without a move; after a non-ASCII glyph the position is set again.
    EXPECT_EQ(renderer.render(composeFrame(frame, 80, 25), cursorOf(frame, 80, 25)),
              "\x1b[7;31H\x1b[97;41mY\u2500\x1b[7;33HZ");
}

TEST(TerminalRenderer, LastCellIsDrawnAndPositionIsSetAfterIt) {
    TerminalRenderer renderer(ColourDepth::Colours16);
    Frame frame = blueScreen();
    renderer.render(composeFrame(frame, 80, 25), cursorOf(frame, 80, 25));
    frame.text.at(25, 80) = Cell{'E', 14, 1};
    frame.text.at(1, 1) = Cell{'S', 14, 1};
    EXPECT_EQ(renderer.render(composeFrame(frame, 80, 25), cursorOf(frame, 80, 25)),
              "\x1b[1;1H\x1b[93;44mS\x1b[25;80HE");
}

TEST(TerminalRenderer, BorderChangeRepaintsTheBorderOnly) {
    TerminalRenderer renderer(ColourDepth::Colours16);
    Frame frame = blueScreen();
    renderer.render(composeFrame(frame, 100, 30), cursorOf(frame, 100, 30));
    frame.border = 15;
    const std::string out = renderer.render(composeFrame(frame, 100, 30), cursorOf(frame, 100, 30));
    EXPECT_EQ(count(out, " "), 100u * 30u - 80u * 25u);
    EXPECT_EQ(count(out, "\x1b[97;107m"), 1u);
}

TEST(TerminalRenderer, ResizeAndInvalidateRepaintEverything) {
    TerminalRenderer renderer(ColourDepth::Colours256);
    const Frame frame = blueScreen();
    renderer.render(composeFrame(frame, 80, 25), cursorOf(frame, 80, 25));
    EXPECT_EQ(count(renderer.render(composeFrame(frame, 100, 30), cursorOf(frame, 100, 30)), " "), 3000u);
    renderer.invalidate();
    EXPECT_EQ(count(renderer.render(composeFrame(frame, 100, 30), cursorOf(frame, 100, 30)), " "), 3000u);
}

TEST(TerminalRenderer, ShowsAndHidesTheCursor) {
    TerminalRenderer renderer(ColourDepth::Colours16);
    Frame frame = blueScreen();
    const std::string first = renderer.render(composeFrame(frame, 80, 25), cursorOf(frame, 80, 25));
    EXPECT_NE(first.find("\x1b[?25l"), std::string::npos);
    EXPECT_EQ(first.find("\x1b[?25h"), std::string::npos);

    frame.cursorVisible = true;
    frame.cursorRow = 6;
    frame.cursorColumn = 4;
    EXPECT_EQ(renderer.render(composeFrame(frame, 80, 25), cursorOf(frame, 80, 25)), "\x1b[6;4H\x1b[?25h");

    // Typing a character: hidden while drawing, then shown behind it.
    frame.text.at(6, 4) = Cell{'a', 15, 1};
    frame.cursorColumn = 5;
    EXPECT_EQ(renderer.render(composeFrame(frame, 80, 25), cursorOf(frame, 80, 25)),
              "\x1b[?25l\x1b[6;4H\x1b[97;44ma\x1b[6;5H\x1b[?25h");

    frame.cursorVisible = false;
    EXPECT_EQ(renderer.render(composeFrame(frame, 80, 25), cursorOf(frame, 80, 25)), "\x1b[?25l");
    EXPECT_EQ(renderer.render(composeFrame(frame, 80, 25), cursorOf(frame, 80, 25)), "");
}

} // namespace
} // namespace orvex
