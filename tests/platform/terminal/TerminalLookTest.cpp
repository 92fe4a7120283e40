// The picture fitted to the terminal: its margin, monochrome and the Linux console's backgrounds.
#include "platform/terminal/TerminalLook.h"

#include "platform/terminal/TerminalRenderer.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

Frame redBorderedScreen() {
    Frame frame;
    frame.text.fillRows(1, 25, Cell{' ', 14, 1});
    frame.border = 4;
    return frame;
}

TEST(TerminalLook, TheMarginTakesTheTerminalsOwnColoursUnlessTheBorderIsAskedFor) {
    const Frame frame = redBorderedScreen();
    const ScreenPlacement at = placeScreen(100, 30);
    TerminalGrid own = composeFrame(frame, 100, 30);
    fitToLook(own, at, terminalLookFor(false, ColourDepth::TrueColour, "xterm"));
    TerminalGrid painted = composeFrame(frame, 100, 30);
    fitToLook(painted, at, terminalLookFor(true, ColourDepth::TrueColour, "xterm"));
    const TerminalCell screen{U' ', palette16[14], palette16[1]};
    for (const auto& [row, column] : {std::pair{0, 0}, {1, 50}, {2, 9}, {2, 90}, {27, 50}, {29, 99}}) {
        EXPECT_TRUE(own.at(row, column).terminalColours) << row << "," << column;
        EXPECT_EQ(painted.at(row, column), (TerminalCell{U' ', palette16[4], palette16[4]}))
            << row << "," << column;
    }
    for (const auto& [row, column] : {std::pair{2, 10}, {26, 89}, {14, 50}}) {
        EXPECT_EQ(own.at(row, column), screen) << row << "," << column;
    }

    TerminalRenderer renderer(ColourDepth::TrueColour);
    const std::string out = renderer.render(own, TerminalCursor{});
    EXPECT_EQ(out.find("48;2;170;0;0"), std::string::npos) << "no red";
    EXPECT_NE(out.find("\x1b[0m "), std::string::npos) << "the margin in the terminal's own colours";
}

} // namespace
} // namespace orvex
