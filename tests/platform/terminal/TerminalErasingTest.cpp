// Runs of blanks go out as erase sequences, and the terminal still shows every picture exactly.
#include "platform/terminal/TerminalRenderer.h"
#include "platform/terminal/TerminalView.h"

#include "support/EmulatedTerminal.h"
#include "support/ProgramHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace orvex {
namespace {

Frame blueScreen() {
    Frame frame;
    frame.text.fillRows(1, 25, Cell{' ', 14, 1});
    return frame;
}

void print(Frame& frame, int row, int column, std::string_view text, Cell look) {
    for (const char c : text) {
        look.character = static_cast<std::uint8_t>(c);
        frame.text.at(row, column++) = look;
    }
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

struct ErasingRun {
    explicit ErasingRun(TerminalRenderer with = TerminalRenderer(ColourDepth::TrueColour))
        : renderer(with), terminal(80, 25) {}
    std::string render(const Frame& frame) {
        const std::string out = renderer.render(composeFrame(frame, 80, 25), cursorOf(frame, 80, 25));
        terminal.feed(out);
        return out;
    }
    std::string shows(const Frame& frame) const {
        return testing::firstDifference(terminal, composeFrame(frame, 80, 25), cursorOf(frame, 80, 25));
    }
    TerminalRenderer renderer;
    testing::EmulatedTerminal terminal;
};

TEST(TerminalErasing, ALineOfTextGoneIsErasedNotWrittenOverWithBlanks) {
    ErasingRun run;
    Frame frame = blueScreen();
    print(frame, 5, 1, "Sides in die #1?    and more words to the middle", Cell{' ', 15, 1});
    print(frame, 6, 1, "A line that goes away", Cell{' ', 15, 4});
    run.render(frame);
    frame.text.fillRows(5, 6, Cell{' ', 14, 1});
    const std::string out = run.render(frame);
    EXPECT_EQ(run.shows(frame), "");
    EXPECT_LT(count(out, " "), 3u) << "blanks go as erases: " << out.size() << " bytes";
    EXPECT_LT(out.size(), 40u);
}

TEST(TerminalErasing, ABlankRunInsideARowIsErasedAndTheRowGoesOnAfterIt) {
    ErasingRun run;
    Frame frame = blueScreen();
    run.render(frame);
    // A red band with text at both ends: the blanks between are erased in red.
    frame.text.fillRows(9, 9, Cell{' ', 15, 4});
    print(frame, 9, 1, "left", Cell{' ', 15, 4});
    print(frame, 9, 70, "right", Cell{' ', 15, 4});
    const std::string out = run.render(frame);
    EXPECT_EQ(run.shows(frame), "");
    EXPECT_NE(out.find("X"), std::string::npos) << "ECH between the words";
    EXPECT_NE(out.find("\x1b[K"), std::string::npos) << "EL after the last";
    EXPECT_LT(out.size(), 80u);
}

// Terminals give erased cells a foreground of their own; under the cursor it
// shows, so the cells the cursor comes to as the player types are written.
TEST(TerminalErasing, TheCellsTheCursorTypesIntoShowTheirOwnForeground) {
    ErasingRun run;
    Frame frame = blueScreen();
    frame.text.fillRows(10, 10, Cell{' ', 12, 1});
    print(frame, 10, 1, "Name?", Cell{' ', 14, 1});
    frame.cursorVisible = true;
    frame.cursorRow = 10;
    frame.cursorColumn = 7;
    run.render(frame);
    ASSERT_EQ(run.shows(frame), "");
    for (const char typed : std::string_view("Gandalf")) {
        frame.text.at(10, frame.cursorColumn) = Cell{static_cast<std::uint8_t>(typed), 12, 1};
        ++frame.cursorColumn;
        const std::string out = run.render(frame);
        ASSERT_EQ(run.shows(frame), "") << "after " << typed;
        EXPECT_LT(out.size(), 40u) << "a typed key costs its cell, not a repaint";
    }
}

TEST(TerminalErasing, NothingIsErasedWhereErasingDoesNotGiveThePicture) {
    // A multiplexer repaints the terminal itself; reverse video does not erase.
    for (const auto& [erases, depth] :
         {std::pair{false, ColourDepth::TrueColour}, std::pair{true, ColourDepth::Monochrome}}) {
        TerminalRenderer renderer(depth, erases);
        Frame frame = blueScreen();
        print(frame, 3, 3, "text", Cell{' ', 15, 4});
        const std::string out = renderer.render(composeFrame(frame, 80, 25), cursorOf(frame, 80, 25));
        for (const char* erase : {"X", "\x1b[K", "\x1b[2J"}) {
            EXPECT_EQ(out.find(erase), std::string::npos) << erase << " with erases=" << erases;
        }
        EXPECT_GE(count(out, " "), 80u * 25u - 4u) << "every blank written";
    }
}

// An image over the cells goes with an erase of the screen, though its cells show right.
TEST(TerminalErasing, TheScreenIsNotErasedWhereAnImageMayStand) {
    TerminalRenderer renderer(ColourDepth::TrueColour);
    const Frame frame = blueScreen();
    testing::EmulatedTerminal terminal(80, 25);
    const std::string out = renderer.render(composeFrame(frame, 80, 25), cursorOf(frame, 80, 25), false);
    terminal.feed(out);
    EXPECT_EQ(testing::firstDifference(terminal, composeFrame(frame, 80, 25), cursorOf(frame, 80, 25)), "");
    EXPECT_EQ(out.find("\x1b[2J"), std::string::npos);
    EXPECT_NE(out.find("\x1b[K"), std::string::npos) << "rows are still erased";
}

Frame menuFrame() {
    testing::ProgramHarness harness;
    harness.run();
    return harness.screen();
}

// The picture moves to the middle of a larger terminal and back: the screen is
// erased and the picture drawn at its new place, never the margin cell by cell.
TEST(TerminalErasing, APictureThatMovesIsAnEraseAndThePictureAtItsNewPlace) {
    const Frame frame = menuFrame();
    TerminalView view(ColourDepth::TrueColour, 80, 25);
    testing::EmulatedTerminal terminal(80, 25);
    view.take(frame, ChangedRows::all());
    const std::string first = view.redraw();
    const std::size_t picture = first.size();
    terminal.feed(first);
    struct Size {
        int width;
        int height;
    };
    for (const Size size : {Size{200, 60}, Size{80, 25}, Size{100, 30}, Size{81, 25}}) {
        terminal.resize(size.width, size.height);
        view.resize(size.width, size.height);
        const std::string out = view.redraw();
        terminal.feed(out);
        TerminalGrid expected = composeFrame(frame, size.width, size.height);
        fitToLook(expected, placeScreen(size.width, size.height, frame.cursorRow), TerminalLook{});
        EXPECT_EQ(testing::firstDifference(terminal, expected, cursorOf(frame, size.width, size.height)), "")
            << size.width << "x" << size.height;
        EXPECT_LT(out.size(), picture * 3 / 2) << size.width << "x" << size.height << ": about one picture";
    }
}

} // namespace
} // namespace orvex
