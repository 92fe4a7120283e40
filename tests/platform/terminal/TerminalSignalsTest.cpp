// The signals that end the program give the terminal back first.
#include "platform/terminal/PtyChild.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>

namespace orvex {
namespace {

using testing::greeting;
using testing::PtyChild;
using testing::sameModes;

// Every signal that would end the process leaves the terminal as it was, and
// the process still ends by that signal.
class SignalThatEnds : public ::testing::TestWithParam<int> {};

TEST_P(SignalThatEnds, RestoresTheTerminalAndEndsBySignal) {
    PtyChild child([](Device& device) {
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
    EXPECT_TRUE(child.readUntil("\x1b[?25h")) << "the cursor is shown again";
    EXPECT_TRUE(child.readUntil("\x1b[?1049l")) << "the shell's screen back";
}

// Terminate, the terminal going away, an interrupt and a quit from outside the
// program, then the signals that no one sends on purpose.
INSTANTIATE_TEST_SUITE_P(Signals, SignalThatEnds,
                         ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                                           SIGVTALRM, SIGPROF, SIGXCPU, SIGIO, SIGPWR, SIGSYS, SIGRTMIN,
                                           SIGRTMAX),
                         [](const ::testing::TestParamInfo<int>& signal) {
                             const char* name = sigabbrev_np(signal.param);
                             return name != nullptr ? std::string(name) : "RT" + std::to_string(signal.param);
                         });

} // namespace
} // namespace orvex
