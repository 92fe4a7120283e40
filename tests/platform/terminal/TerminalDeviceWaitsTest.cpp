// What the terminal device waits for, and for how long it may wait.
#include "platform/terminal/PtyChild.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string_view>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace orvex {
namespace {

using testing::exitedWith;
using testing::greeting;
using testing::PtyChild;

// A lone Esc must count as Esc well before a typist's next key: a letter
// typed half a second after it is a key of its own, not Alt with the letter.
TEST(TerminalDeviceWaits, ALoneEscIsEscBeforeTheNextKeyComes) {
    PtyChild child([](Device& device) {
        device.present(greeting());
        if (device.readKey().kind != KeyKind::Escape) {
            return 1;
        }
        return device.readKey() == Key::of('x') ? 0 : 2;
    });
    ASSERT_TRUE(child.readUntil("H"));
    child.send("\x1b");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    child.send("x");
    EXPECT_TRUE(exitedWith(child.finish(), 0));
}

// While the terminal is too small, a picture handed over waits for it to be
// large enough again: the program goes on only once the player can see it.
TEST(TerminalDeviceWaits, PresentWaitsWhileTheTerminalIsTooSmall) {
    constexpr std::string_view presenting = "<presenting>";
    PtyChild child([presenting](Device& device) {
        auto terminalFits = [] {
            winsize size{};
            ioctl(STDOUT_FILENO, TIOCGWINSZ, &size);
            return size.ws_col >= 80 && size.ws_row >= 25;
        };
        device.present(greeting());
        // The device's own waits take the resize in, as a program's tone waits would.
        while (terminalFits()) {
            device.waitUntil(device.now() + 0.05);
        }
        device.waitUntil(device.now() + 0.2);
        if (write(STDOUT_FILENO, presenting.data(), presenting.size()) < 0) {
            return 1;
        }
        device.present(greeting());
        return terminalFits() ? 0 : 2;
    });
    ASSERT_TRUE(child.readUntil("H"));
    child.resize(60, 20);
    ASSERT_TRUE(child.readUntil("at least"));
    ASSERT_TRUE(child.readUntil(std::string(presenting)));
    // Time for a present that does not wait to return while the terminal is still small.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    child.resize(100, 30);
    EXPECT_TRUE(exitedWith(child.finish(), 0));
}

} // namespace
} // namespace orvex
