// Inside tmux or screen, as the environment tells it, the terminal device on
// a real pseudo-terminal of 24 rows leaves the pane's size to the multiplexer.
#include "platform/terminal/ColourDepthChoice.h"
#include "platform/terminal/PtyChild.h"
#include "platform/terminal/TerminalDevice.h"

#include <gtest/gtest.h>

#include <string>

namespace orvex {
namespace {

using testing::exitedWith;
using testing::greeting;
using testing::PtyChild;

// Starts a child for each way a multiplexer shows itself, by a variable of its own or by the TERM
// name alone, on a terminal one row short of the 25 the picture needs. The parent waits for the
// picture and then for the cursor to be shown before it sends q, so the device has had its chance
// to ask for more rows. After the child has ended, its whole output is searched for the resize
// request.
TEST(TerminalDeviceInMultiplexer, NeverAsksForTheMissingRow) {
    const struct {
        const char* term;
        const char* tmux;
        const char* sty;
    } cases[] = {
        {"xterm-256color", "/tmp/tmux-0/default,1,0", nullptr},
        {"xterm-256color", nullptr, "1234.pts-0.host"},
        {"tmux-256color", nullptr, nullptr},
        {"screen", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        TerminalOptions options;
        // Graphics and colours are fixed, so the cases differ only in their environment.
        options.graphics = GraphicsChoice::Blocks;
        options.colours = ColourDepth::TrueColour;
        options.environment = terminalEnvironmentOf(c.term, nullptr, nullptr, c.tmux, c.sty);
        PtyChild child(
            [](Device& device) {
                device.present(greeting());
                return device.readKey() == Key::of('q') ? 0 : 1;
            },
            options, 24);
        ASSERT_TRUE(child.readUntil("H")) << c.term;
        ASSERT_TRUE(child.readUntil("\x1b[?25h"));
        child.send("q");
        EXPECT_TRUE(exitedWith(child.finish(), 0));
        // Searched from the first byte, as a request could also come before the picture.
        EXPECT_EQ(child.since(0).find("\x1b[8;25;"), std::string::npos) << c.term;
    }
}

} // namespace
} // namespace orvex
