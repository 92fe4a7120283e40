// The typing cursor over an image that squeezes the screen's 25 text rows
// into the terminal's 24: it stands on the row where the image shows the
// typing position, as in xterm as a VT340.
#include "platform/terminal/ColourDepthChoice.h"
#include "platform/terminal/PtyChild.h"
#include "platform/terminal/TerminalPictures.h"
#include "support/EmulatedTerminal.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using testing::exitedWith;
using testing::PtyChild;

Frame promptOnRow(int row, int column) {
    Frame frame;
    frame.mode = DisplayMode::Graphics640x350;
    frame.pixels.reset(640, 350, 8, 14);
    frame.pixels.fillRectangle(0, 0, 639, 349, 3);
    frame.cursorVisible = true;
    frame.cursorRow = row;
    frame.cursorColumn = column;
    return frame;
}

// The output without its string sequences (the sixel image), which the emulated terminal does not take.
std::string withoutImages(const std::string& output) {
    std::string cells;
    std::size_t at = 0;
    while (at < output.size()) {
        const std::size_t start = output.find("\x1bP", at);
        if (start == std::string::npos) {
            cells += output.substr(at);
            break;
        }
        cells += output.substr(at, start - at);
        const std::size_t end = output.find("\x1b\\", start);
        at = end == std::string::npos ? output.size() : end + 2;
    }
    return cells;
}

TEST(ImageCursor, StandsOnTheRowTheImageShowsTheTextRowOn) {
    TerminalPictures pictures;
    GraphicsCapabilities sixel;
    sixel.protocol = GraphicsProtocol::Sixel;
    sixel.cell = PixelSize{8, 16};
    pictures.configure(sixel);
    // 350 pixel rows in 384: text row 20's middle (pixel 273) is at 299, on terminal row 19.
    const struct {
        int terminalRows;
        int textRow;
        int expectedRow; // from 0
    } cases[] = {{25, 1, 0}, {25, 10, 9}, {25, 20, 18}, {25, 25, 23}, {26, 20, 19}, {26, 25, 24}};
    for (const auto& example : cases) {
        const Frame frame = promptOnRow(example.textRow, 30);
        const TerminalCursor cell = cursorOf(frame, 80, example.terminalRows);
        EXPECT_EQ(pictures.cursorOverImage(frame, 80, example.terminalRows, cell).row, example.expectedRow)
            << example.terminalRows << " rows, text row " << example.textRow;
        EXPECT_EQ(pictures.cursorOverImage(frame, 80, example.terminalRows, cell).column, 29);
    }
}

TEST(ImageCursorOnPty, XtermAsAVt340ShowsTheTypingCursorAtThePromptInTheImage) {
    TerminalOptions options;
    options.environment = terminalEnvironmentOf("xterm", nullptr, nullptr, nullptr, nullptr);
    PtyChild child(
        [](Device& device) {
            device.present(promptOnRow(20, 30));
            if (device.readKey() != Key::of('a')) {
                return 1;
            }
            device.present(promptOnRow(20, 31)); // typed: the cursor moves on, the image stays
            return device.readKey() == Key::of('x') ? 0 : 2;
        },
        options, 25);
    ASSERT_TRUE(child.readUntil("\x1b[c"));
    child.send("\x1bP>|XTerm(379)\x1b\\\x1b[6;16;8t\x1b[?63;1;2;4;6c");
    ASSERT_TRUE(child.readUntil("\x1bP0;1;0q"));
    ASSERT_TRUE(child.readUntil("\x1b[?2026l"));
    testing::EmulatedTerminal terminal(80, 25);
    terminal.feed(withoutImages(child.since(0)));
    EXPECT_EQ(terminal.cursor().row, 18) << "text row 20 of 350 pixels shows on terminal row 19 of 24";
    EXPECT_EQ(terminal.cursor().column, 29);
    const std::size_t before = child.since(0).size();
    child.send("a");
    ASSERT_TRUE(child.readUntil("\x1b[?2026l")) << "the next picture";
    const std::string typed = child.since(before);
    EXPECT_EQ(typed.find("\x1bP0;1;0q"), std::string::npos) << "the image is unchanged";
    terminal.feed(withoutImages(typed));
    EXPECT_EQ(terminal.cursor().row, 18);
    EXPECT_EQ(terminal.cursor().column, 30);
    child.send("x");
    EXPECT_TRUE(exitedWith(child.finish(), 0));
}

} // namespace
} // namespace orvex
