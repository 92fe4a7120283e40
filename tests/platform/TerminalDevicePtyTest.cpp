// The terminal device on a real pseudo-terminal, run in a child process so
// that the test's own output never reaches the pseudo-terminal.
#include "platform/terminal/TerminalDevice.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace orvex {
namespace {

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

double seconds() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

class PtyChild {
  public:
    explicit PtyChild(std::function<int(Device&)> body) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
            ADD_FAILURE() << "openpty failed";
            return;
        }
        tcgetattr(slave_, &original_);
        pid_ = fork();
        if (pid_ == 0) {
            alarm(20); // never outlive a broken test
            dup2(slave_, STDIN_FILENO);
            dup2(slave_, STDOUT_FILENO);
            close(master_);
            close(slave_);
            int code = 90;
            try {
                TerminalOptions options;
                options.colours = ColourDepth::TrueColour;
                auto device = openTerminalDevice(options);
                code = body(*device);
            } catch (...) {
                code = 91;
            }
            _exit(code);
        }
    }

    ~PtyChild() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) {
            close(master_);
        }
        close(slave_);
    }

    // Reads the child's output until `text` has appeared in what came after
    // the last call; resumes the child when job control stopped it.
    bool readUntil(const std::string& text) {
        const double giveUp = seconds() + 10;
        while (seconds() < giveUp) {
            const std::size_t found = output_.find(text, mark_);
            if (found != std::string::npos) {
                mark_ = found + text.size();
                return true;
            }
            int status = 0;
            if (!exited_ && waitpid(pid_, &status, WNOHANG | WUNTRACED) == pid_) {
                if (WIFSTOPPED(status)) {
                    kill(pid_, SIGCONT);
                } else {
                    exited_ = true;
                    status_ = status;
                }
            }
            pollfd descriptor{master_, POLLIN, 0};
            if (poll(&descriptor, 1, 100) > 0) {
                char buffer[4096];
                const ssize_t count = read(master_, buffer, sizeof buffer);
                if (count <= 0) {
                    break;
                }
                output_.append(buffer, static_cast<std::size_t>(count));
            }
        }
        return output_.find(text, mark_) != std::string::npos;
    }

    std::string since(std::size_t start) const { return output_.substr(start); }
    std::size_t mark() const { return mark_; }

    void send(const std::string& bytes) {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    void resize(int columns, int rows) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(columns);
        ioctl(master_, TIOCSWINSZ, &size);
        kill(pid_, SIGWINCH); // the pseudo-terminal is not the child's controlling one
    }

    void closeMaster() {
        close(master_);
        master_ = -1;
    }

    void signal(int number) { kill(pid_, number); }

    // The child's wait status, once it has ended; output is read meanwhile.
    int finish() {
        const double giveUp = seconds() + 10;
        while (!exited_ && seconds() < giveUp) {
            if (waitpid(pid_, &status_, WNOHANG) == pid_) {
                exited_ = true;
            }
            pollfd descriptor{master_, POLLIN, 0};
            if (poll(&descriptor, master_ >= 0 ? 1 : 0, exited_ ? 0 : 20) > 0) {
                char buffer[4096];
                const ssize_t count = read(master_, buffer, sizeof buffer);
                if (count > 0) {
                    output_.append(buffer, static_cast<std::size_t>(count));
                }
            }
        }
        return status_;
    }

    termios modes() const {
        termios now{};
        tcgetattr(slave_, &now);
        return now;
    }
    const termios& original() const { return original_; }

  private:
    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = -1;
    termios original_{};
    std::string output_;
    std::size_t mark_ = 0;
};

bool sameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
           a.c_cflag == b.c_cflag;
}

bool exitedWith(int status, int code) {
    return WIFEXITED(status) && WEXITSTATUS(status) == code;
}

TEST(TerminalDeviceOnPty, DrawsReadsKeysAndRestoresTheTerminal) {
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
        return device.readKey().kind == KeyKind::Break ? 0 : 3;
    });
    ASSERT_TRUE(child.readUntil("\x1b[?7l")) << "autowrap off";
    ASSERT_TRUE(child.readUntil("H"));
    ASSERT_TRUE(child.readUntil("\x1b[?25h"));
    EXPECT_EQ(child.since(0).find("\x1b[?1049"), std::string::npos) << "no alternate screen";
    const termios raw = child.modes();
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0u);

    const std::size_t before = child.mark();
    child.send("x");
    ASSERT_TRUE(child.readUntil("\x1b[2;2H\x1b[?25h"));
    const std::string update = child.since(before);
    EXPECT_NE(update.find("\x1b[2;1H"), std::string::npos) << "only the typed cell is sent";
    EXPECT_LT(update.size(), 100u);

    child.send("\r\n\x03");
    EXPECT_TRUE(exitedWith(child.finish(), 0));
    const std::string all = child.since(0);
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
    child.closeMaster();
    EXPECT_TRUE(exitedWith(child.finish(), 0));
}

TEST(TerminalDeviceOnPty, TerminateRestoresTheTerminalAndEndsBySignal) {
    PtyChild child([](Device& device) {
        device.present(greeting());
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
                             const char* name = sigabbrev_np(signal.param);
                             return name != nullptr ? std::string(name) : "RT" + std::to_string(signal.param);
                         });

TEST(TerminalDeviceOnPty, CtrlZSuspendsAndResumeRepaints) {
    PtyChild child([](Device& device) {
        device.present(greeting());
        return device.readKey() == Key::of('q') ? 0 : 1;
    });
    ASSERT_TRUE(child.readUntil("H"));
    child.send("\x1a");
    ASSERT_TRUE(child.readUntil("\x1b[?7h")) << "terminal restored before stopping";
    ASSERT_TRUE(child.readUntil("\x1b[?7l")) << "raw again after resuming";
    ASSERT_TRUE(child.readUntil("H")) << "repainted";
    child.send("q");
    EXPECT_TRUE(exitedWith(child.finish(), 0));
}

} // namespace
} // namespace orvex
