// The terminal device on a real pseudo-terminal (see PtyChild).
#include "platform/terminal/PtyChild.h"
#include "platform/terminal/TerminalDevice.h"
#include "support/EmulatedTerminal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <termios.h>

namespace orvex {
namespace {

using testing::exitedWith;
using testing::greeting;
using testing::PtyChild;
using testing::sameModes;

// The device function is the program's side and the test body plays the terminal and the typist.
// Exit codes 1 to 3 tell which of the three keys was not the expected one.
TEST(TerminalDeviceOnPty, DrawsReadsKeysAndRestoresTheTerminal) {
    PtyChild child([](Device& device) {
        Frame frame = greeting();
        device.present(frame);
        if (device.readKey() != Key::of('x')) {
            return 1;
        }
        // One cell and the cursor change, so the second picture should cost only a few bytes.
        frame.text.at(2, 1) = Cell{'x', 15, 1};
        frame.cursorColumn = 2;
        device.present(frame);
        if (device.readKey().kind != KeyKind::Enter) {
            return 2;
        }
        frame.text.at(3, 1) = Cell{'>', 15, 1};
        frame.cursorRow = 3;
        frame.cursorColumn = 2;
        device.present(frame);
        return device.readKey().kind == KeyKind::Break ? 0 : 3;
    });
    ASSERT_TRUE(child.readUntil("\x1b[?7l")) << "autowrap off";
    ASSERT_TRUE(child.readUntil("H"));
    ASSERT_TRUE(child.readUntil("\x1b[?25h"));
    // The first 'H' ends a cursor move. Were it sent before the switch to the alternate screen,
    // the picture would land on the shell's screen.
    EXPECT_LT(child.since(0).find("\x1b[?1049h"), child.since(0).find('H'))
        << "the picture on the alternate screen";
    const termios raw = child.modes();
    // With these flags off, keys arrive at once and are not echoed, and Ctrl+C comes as a byte
    // instead of raising a signal.
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0u);

    // Remembers how much has come so far, so that the second picture can be measured by itself.
    const std::size_t before = child.mark();
    child.send("x");
    ASSERT_TRUE(child.readUntil("x"));
    ASSERT_TRUE(child.readUntil("\x1b[?25h"));
    // Replaying everything sent so far shows what a terminal would hold now. Text row 2, column 1
    // is row 1, column 0 there.
    testing::EmulatedTerminal terminal(80, 25);
    terminal.feed(child.since(0));
    EXPECT_EQ(terminal.screen().at(1, 0).glyph, U'x');
    EXPECT_EQ(terminal.cursor(), (TerminalCursor{true, 1, 1}));
    // Sending all 2000 cells again would take far more than 40 bytes.
    EXPECT_LT(child.since(before).size(), 40u) << "only the typed cell is sent";

    child.send("\r\n");
    ASSERT_TRUE(child.readUntil(">")) << "Enter taken"; // a Ctrl+C sent with it would come first
    child.send("\x03");
    EXPECT_TRUE(exitedWith(child.finish(), 0));
    const std::string all = child.since(0);
    // The search starts behind the last 'x', so only an autowrap sequence sent after the typed
    // cell counts.
    EXPECT_NE(all.find("\x1b[?7h", all.rfind('x')), std::string::npos) << "autowrap back on";
    EXPECT_TRUE(all.ends_with("\x1b[?1049l")) << "the shell's screen back, last of all";
    // Beside the escape sequences, the line settings also have to be what they were before the
    // child started.
    EXPECT_TRUE(sameModes(child.modes(), child.original()));
}

// The child exits with 0 only if a and b arrive in that order, so keys typed at the message are
// neither dropped nor taken as an answer to it.
TEST(TerminalDeviceOnPty, KeysTypedWhileTooSmallAreKeptAndTheScreenComesBack) {
    PtyChild child([](Device& device) {
        device.present(greeting());
        const Key first = device.readKey();
        const Key second = device.readKey();
        return first == Key::of('a') && second == Key::of('b') ? 0 : 1;
    });
    ASSERT_TRUE(child.readUntil("H"));
    child.resize(60, 20);
    ASSERT_TRUE(child.readUntil("at least"));
    child.send("ab");
    child.resize(100, 30);
    // This is the blue background (0, 0, 170) in true colour, which shows that the screen itself
    // is drawn again and not just the message removed.
    ASSERT_TRUE(child.readUntil("48;2;0;0;170m")) << "the blue screen back";
    ASSERT_TRUE(child.readUntil("H"));
    EXPECT_TRUE(exitedWith(child.finish(), 0));
}

// An xterm of 80x24 is asked once for the 25th row and shows the screen meanwhile; one of 80x25 is asked
// nothing.
TEST(TerminalDeviceOnPty, AsksATerminalOneRowShortForTheRowAndShowsTheScreenAnyway) {
    for (const int rows : {24, 25}) {
        PtyChild child(
            [](Device& device) {
                device.present(greeting());
                return device.readKey() == Key::of('q') ? 0 : 1;
            },
            nullptr, rows);
        ASSERT_TRUE(child.readUntil("H")) << rows << " rows";
        ASSERT_TRUE(child.readUntil("\x1b[?25h"));
        child.send("q");
        EXPECT_TRUE(exitedWith(child.finish(), 0));
        // Read only after the child has ended, so the absence of a sequence holds for the whole
        // run.
        const std::string all = child.since(0);
        const std::size_t asked = all.find("\x1b[8;25;80t");
        if (rows == 24) {
            EXPECT_NE(asked, std::string::npos);
            // The width is left out of the pattern, so a second request for any width would be
            // found.
            EXPECT_EQ(all.find("\x1b[8;25;", asked + 1), std::string::npos) << "asked once";
            // A terminal of 24 rows must not be treated as too small.
            EXPECT_EQ(all.find("at least"), std::string::npos);
        } else {
            EXPECT_EQ(all.find("\x1b[8;25;"), std::string::npos);
        }
    }
}

TEST(TerminalDeviceOnPty, EndOfInputIsBreak) {
    PtyChild child([](Device& device) {
        device.present(greeting());
        return device.readKey().kind == KeyKind::Break ? 0 : 1;
    });
    ASSERT_TRUE(child.readUntil("H"));
    // Closing the master side hangs up the terminal, and no key can come any more. A readKey that
    // went on waiting would keep the child from ending, so it has to report a break.
    child.closeMaster();
    EXPECT_TRUE(exitedWith(child.finish(), 0));
}

// The waits follow the order the player's terminal needs: settings and shell screen back before
// the stop, then the program's screen, raw mode and a full picture after it.
TEST(TerminalDeviceOnPty, CtrlZSuspendsAndResumeRepaints) {
    PtyChild child([](Device& device) {
        device.present(greeting());
        // The first key handed to the program has to be q, so Ctrl+Z must not turn up as a key.
        return device.readKey() == Key::of('q') ? 0 : 1;
    });
    ASSERT_TRUE(child.readUntil("H"));
    // The byte 26 is what Ctrl+Z sends. In raw mode it raises no signal by itself, so the device
    // has to act on it.
    child.send("\x1a");
    ASSERT_TRUE(child.readUntil("\x1b[?7h")) << "terminal restored before stopping";
    ASSERT_TRUE(child.readUntil("\x1b[?1049l")) << "the shell's screen while stopped";
    ASSERT_TRUE(child.readUntil("\x1b[?1049h")) << "the program's screen again after resuming";
    ASSERT_TRUE(child.readUntil("\x1b[?7l")) << "raw again after resuming";
    ASSERT_TRUE(child.readUntil("H")) << "repainted";
    child.send("q");
    EXPECT_TRUE(exitedWith(child.finish(), 0));
}

} // namespace
} // namespace orvex
