// A terminal that grows a row taller, on a real pseudo-terminal: the device
// asks where the cursor is before it draws, and trusts the rows it kept.
#include "platform/terminal/ColourDepthChoice.h"
#include "platform/terminal/PtyChild.h"
#include "platform/terminal/TerminalDevice.h"
#include "support/EmulatedTerminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace orvex {
namespace {

using testing::EmulatedTerminal;
using testing::PtyChild;

// The bytes without the screen switch and the request for rows, which the emulated terminal does not know.
std::string picturePart(std::string bytes) {
    for (const std::string sequence : {"\x1b[?1049h", "\x1b[8;25;80t"}) {
        for (std::size_t at = bytes.find(sequence); at != std::string::npos; at = bytes.find(sequence)) {
            bytes.erase(at, sequence.size());
        }
    }
    return bytes;
}

TEST(TerminalDeviceOnPty, ATallerTerminalThatKeptItsRowsGetsTheChangeOnly) {
    const struct {
        const char* name;
        bool answers;
        bool keepsErasedRows;  // a terminal seen to (here VTE, by its variable)
        double mostOfARepaint; // the bytes after the resize, at most, in repaints
    } cases[] = {
        {"answered by a terminal known to keep erased rows", true, true, 0.5},
        {"answered by another: rows only erased are erased again", true, false, 1.5},
        {"no answer: painted whole", false, true, 1.5},
    };
    for (const auto& c : cases) {
        TerminalOptions options;
        options.colours = ColourDepth::TrueColour;
        options.graphics = GraphicsChoice::Blocks;
        options.environment = terminalEnvironmentOf("xterm-256color", nullptr, nullptr, nullptr, nullptr);
        options.environment.program.vteVersion = c.keepsErasedRows ? "7006" : "";
        PtyChild child(
            [](Device& device) {
                device.present(testing::greeting());
                return device.readKey() == Key::of('q') ? 0 : 1;
            },
            options, 24);
        ASSERT_TRUE(child.readUntil("\x1b[?25h")) << c.name;
        // Long enough for the start to end and nothing more to be drawn.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        child.resize(80, 25);
        ASSERT_TRUE(child.readUntil("\x1b[6n")) << c.name << ": asked where the cursor went";
        const std::string before = child.since(0);
        EmulatedTerminal terminal(80, 24);
        terminal.feed(picturePart(before.substr(0, before.size() - 4)));
        if (!c.keepsErasedRows) {
            terminal.resetErasedRows();
        }
        terminal.resize(80, 25); // rows and cursor where they were
        const std::size_t asked = child.mark();
        if (c.answers) {
            const TerminalCursor at = terminal.cursor();
            child.send("\x1b[" + std::to_string(at.row + 1) + ";" + std::to_string(at.column + 1) + "R");
        }
        ASSERT_TRUE(child.readUntil("\x1b[?25h")) << c.name << ": drawn after the answer or the wait";
        const std::string change = child.since(asked);
        terminal.feed(change);

        const std::size_t repaintStart = child.mark();
        child.signal(SIGCONT); // taken as a stop from outside: painted whole
        ASSERT_TRUE(child.readUntil("\x1b[?25h"));
        EmulatedTerminal repainted(80, 25);
        const std::string repaint = child.since(repaintStart);
        repainted.feed(picturePart(repaint));
        EXPECT_EQ(testing::firstDifference(terminal, repainted.screen(), repainted.cursor()), "") << c.name;
        EXPECT_LE(static_cast<double>(change.size()), c.mostOfARepaint * static_cast<double>(repaint.size()))
            << c.name << ": " << change.size() << " bytes";
        if (!c.answers) {
            EXPECT_GT(2 * change.size(), repaint.size()) << c.name << ": " << change.size() << " bytes";
        }
        child.send("q");
        EXPECT_TRUE(testing::exitedWith(child.finish(), 0));
    }
}

} // namespace
} // namespace orvex
