// The terminal device on a real pseudo-terminal.
#include "platform/terminal/TerminalDevice.h"
#include "support/EmulatedTerminal.h"
#include "support/PtyChild.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>

namespace orvex {
namespace {

using testing::exitedWith;
using testing::PtyChild;
using testing::sameModes;

// The picture the child programs present. The H is the one glyph of its kind in the text, so the
// parent can take its arrival as the sign that drawing has got that far; border colour 4 is the
// red that one test looks for as 170, 0, 0.
Frame greeting() {
    Frame frame;
    frame.text.fillRows(1, 25, Cell{' ', 14, 1});
    frame.text.at(1, 1) = Cell{'H', 15, 1};
    frame.border = 4;
    frame.cursorVisible = true;
    frame.cursorRow = 2;
    frame.cursorColumn = 1;
    return frame;
}

TEST(TerminalDeviceOnPty, DrawsReadsKeysAndRestoresTheTerminal) {
    // The child's exit code tells which read went wrong: 1 for the character, 2 for Enter, 3 for
    // the Break, and 0 when all three came as expected.
    PtyChild child([](Device& device) {
        Frame frame = greeting();
        device.present(frame);
        if (device.readKey() != Key::of('x')) {
            return 1;
        }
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
    EXPECT_EQ(child.since(0).find("\x1b[?1049"), std::string::npos) << "no alternate screen";
    // The modes are read after the picture has come through, since before that the child may not
    // have changed them yet.
    const termios raw = child.modes();
    // With ISIG off the terminal driver no longer turns Ctrl+C into a signal, so the byte 3 sent
    // below reaches the device, which has to report it as a Break.
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0u);

    const std::size_t before = child.mark();
    child.send("x");
    ASSERT_TRUE(child.readUntil("x"));
    ASSERT_TRUE(child.readUntil("\x1b[?25h"));
    // The emulator is fed from the very first byte because the later output changes just a few
    // cells of the first picture. It counts from 0 where the frame counts from 1, so frame cell
    // (2, 1) is found at (1, 0).
    testing::EmulatedTerminal terminal(80, 25);
    terminal.feed(child.since(0));
    EXPECT_EQ(terminal.screen().at(1, 0).glyph, U'x');
    EXPECT_EQ(terminal.cursor(), (TerminalCursor{true, 1, 1}));
    // A full repaint would send at least the 2000 glyphs of an 80 by 25 screen.
    EXPECT_LT(child.since(before).size(), 40u) << "only the typed cell is sent";

    // Carriage return and line feed together have to count as one Enter. A line feed read as a key
    // of its own would come before the Break and make the child return 3.
    child.send("\r\n");
    ASSERT_TRUE(child.readUntil(">")) << "Enter taken"; // a Ctrl+C sent with it would come first
    child.send("\x03");
    EXPECT_TRUE(exitedWith(child.finish(), 0));
    const std::string all = child.since(0);
    // The search starts at the last x, so the bytes found belong to the end of the run and not to
    // its start.
    EXPECT_NE(all.find("\x1b[?7h", all.rfind('x')), std::string::npos) << "autowrap back on";
    EXPECT_NE(all.find("\x1b[25;1H", all.rfind('x')), std::string::npos) << "cursor on the last row";
    EXPECT_TRUE(sameModes(child.modes(), child.original()));
}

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
    // The keys go in while the message shows. If the device handed them over at once, the child
    // could end before the larger size was painted, and the waits for the border and the H would
    // fail.
    child.send("ab");
    child.resize(100, 30);
    ASSERT_TRUE(child.readUntil("48;2;170;0;0m")) << "the border in red";
    ASSERT_TRUE(child.readUntil("H"));
    EXPECT_TRUE(exitedWith(child.finish(), 0));
}

TEST(TerminalDeviceOnPty, EndOfInputIsBreak) {
    PtyChild child([](Device& device) {
        device.present(greeting());
        return device.readKey().kind == KeyKind::Break ? 0 : 1;
    });
    ASSERT_TRUE(child.readUntil("H"));
    // Exit code 0 needs readKey to return a Break, so losing the other end of the terminal must
    // neither kill the child nor leave it waiting.
    child.closeMaster();
    EXPECT_TRUE(exitedWith(child.finish(), 0));
}

TEST(TerminalDeviceOnPty, TerminateRestoresTheTerminalAndEndsBySignal) {
    PtyChild child([](Device& device) {
        device.present(greeting());
        // This read is not expected to return; exit code 1 would mean that the signal merely
        // interrupted it.
        device.readKey();
        return 1;
    });
    ASSERT_TRUE(child.readUntil("H"));
    child.signal(SIGTERM);
    const int status = child.finish();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "wait status " << status;
    EXPECT_TRUE(sameModes(child.modes(), child.original()));
    EXPECT_TRUE(child.readUntil("\x1b[?25h"));
}

// Every signal that would end the process leaves the terminal as it was, and
// the process still ends by that signal.
class SignalThatEnds : public ::testing::TestWithParam<int> {};

TEST_P(SignalThatEnds, RestoresTheTerminalAndEndsBySignal) {
    PtyChild child([](Device& device) {
        // Some of these signals, such as SIGXCPU and SIGSYS, dump core by default; a limit of 0
        // keeps the test from leaving core files behind.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        device.present(greeting());
        device.readKey();
        return 1;
    });
    ASSERT_TRUE(child.readUntil("H"));
    ASSERT_TRUE(child.readUntil("\x1b[?25h"));
    child.signal(GetParam());
    const int status = child.finish();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << "wait status " << status;
    EXPECT_TRUE(sameModes(child.modes(), child.original()));
    EXPECT_TRUE(child.readUntil("\x1b[?7h")) << "autowrap back on";
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalThatEnds,
                         ::testing::Values(SIGHUP, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
                                           SIGIO, SIGPWR, SIGSYS, SIGRTMIN, SIGRTMAX),
                         [](const ::testing::TestParamInfo<int>& signal) {
                             // sigabbrev_np has no name for real-time signals and returns null, so
                             // those are named by number, as in RT34. Test names have to be unique
                             // and made of plain letters and digits.
                             const char* name = sigabbrev_np(signal.param);
                             return name != nullptr ? std::string(name) : "RT" + std::to_string(signal.param);
                         });

TEST(TerminalDeviceOnPty, CtrlZSuspendsAndResumeRepaints) {
    PtyChild child([](Device& device) {
        device.present(greeting());
        return device.readKey() == Key::of('q') ? 0 : 1;
    });
    ASSERT_TRUE(child.readUntil("H"));
    // This is the byte of Ctrl+Z. The three waits that follow fix the order: autowrap back on
    // before the stop, off again after resuming, and then the H once more, although the frame
    // itself has not changed.
    child.send("\x1a");
    ASSERT_TRUE(child.readUntil("\x1b[?7h")) << "terminal restored before stopping";
    ASSERT_TRUE(child.readUntil("\x1b[?7l")) << "raw again after resuming";
    ASSERT_TRUE(child.readUntil("H")) << "repainted";
    child.send("q");
    EXPECT_TRUE(exitedWith(child.finish(), 0));
}

} // namespace
} // namespace orvex
