// The signals that end the program give the terminal back first.
#include "platform/terminal/PtyChild.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>

namespace orvex {
namespace {

using testing::greeting;
using testing::PtyChild;
using testing::sameModes;

TEST(TerminalSignals, EachSignalThatEndsTheProgramRestoresTheTerminalFirst) {
    // Terminate, the terminal going away, an interrupt and a quit from outside the program.
    for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
        SCOPED_TRACE(std::string("signal ") + strsignal(signalNumber));
        PtyChild child([](Device& device) {
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            device.present(greeting());
            device.readKey();
            return 1;
        });
        ASSERT_TRUE(child.readUntil("H"));
        child.signal(signalNumber);
        const int status = child.finish();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << "wait status " << status;
        EXPECT_TRUE(sameModes(child.modes(), child.original()));
        EXPECT_TRUE(child.readUntil("\x1b[?25h")) << "the cursor is shown again";
    }
}

} // namespace
} // namespace orvex
