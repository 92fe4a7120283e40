// The cursor over a picture shown as an image: on the row that shows the
// frame's cursor row, however many rows the image was squeezed into.
#include "platform/terminal/TerminalPictures.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

Frame diceScreenWithCursorAt(int row, int column) {
    Frame frame;
    frame.mode = DisplayMode::Graphics640x350;
    frame.pixels.reset(640, 350, 8, 14);
    frame.cursorRow = row;
    frame.cursorColumn = column;
    frame.cursorVisible = true;
    return frame;
}

TEST(TerminalPictures, TheCursorStandsOnTheRowThatShowsItsScreenRow) {
    const struct {
        GraphicsProtocol protocol;
        int width, height, screenRow;
        int row, column; // from 0
    } cases[] = {
        // 23 rows of 16 pixels hold the 25: row 22's middle lies 316 pixels down.
        {GraphicsProtocol::Sixel, 80, 24, 22, 19, 2},
        {GraphicsProtocol::Kitty, 80, 24, 1, 0, 2},
        {GraphicsProtocol::Kitty, 80, 24, 25, 22, 2},
        {GraphicsProtocol::Iterm2, 80, 25, 22, 20, 2},
        // 25 whole rows: where the text screen has it, in the margin's frame.
        {GraphicsProtocol::Kitty, 100, 30, 22, 23, 12},
        {GraphicsProtocol::Sixel, 100, 30, 10, 11, 12},
    };
    for (const auto& c : cases) {
        TerminalPictures pictures;
        pictures.configure(GraphicsCapabilities{c.protocol, PixelSize{8, 16}, 0});
        const Frame frame = diceScreenWithCursorAt(c.screenRow, 3);
        ASSERT_TRUE(pictures.showsImage(frame, c.width, c.height));
        EXPECT_EQ(pictures.cursorOverImage(frame, c.width, c.height, cursorOf(frame, c.width, c.height)),
                  (TerminalCursor{true, c.row, c.column}))
            << c.width << "x" << c.height << ", screen row " << c.screenRow;
    }
}

} // namespace
} // namespace orvex
