/*
 * Runs a test body on a terminal device in a forked child, over a pseudo-terminal whose master end
 * the test holds. The constructor forks; send, resize and signal then act on the child, while
 * readUntil and finish gather what it writes in output_. Either of these two may reap the child,
 * so they share exited_ and status_, and neither waits for it again afterwards. The parent keeps
 * the slave end open too, so that modes() can query it.
 */
#include "platform/terminal/PtyChild.h"

#include "platform/terminal/ColourDepthChoice.h"
#include "platform/terminal/TerminalDevice.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace orvex::testing {

namespace {

// Monotonic, so that setting the system clock cannot stretch or cut short the deadlines below.
double seconds() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

} // namespace

Frame greeting() {
    Frame frame;
    // The fill covers row 1 as well, so the letter has to be placed after it.
    frame.text.fillRows(1, 25, Cell{' ', 14, 1});
    frame.text.at(1, 1) = Cell{'H', 15, 1};
    frame.border = 4;
    frame.cursorVisible = true;
    frame.cursorRow = 2;
    frame.cursorColumn = 1;
    return frame;
}

namespace {

TerminalOptions plainOptions(SoundOutput* sound) {
    TerminalOptions options;
    options.colours = ColourDepth::TrueColour;
    options.graphics = GraphicsChoice::Blocks; // nothing asked, nothing waited for
    options.sound = sound;
    options.environment = terminalEnvironmentOf("xterm-256color", nullptr, nullptr, nullptr, nullptr);
    return options;
}

} // namespace

PtyChild::PtyChild(std::function<int(Device&)> body, SoundOutput* sound, int rows)
    : PtyChild(std::move(body), plainOptions(sound), rows) {}

PtyChild::PtyChild(std::function<int(Device&)> body, const TerminalOptions& options, int rows) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = 80;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
        ADD_FAILURE() << "openpty failed";
        return;
    }
    // Taken before the fork, while the child cannot yet have changed the modes.
    tcgetattr(slave_, &original_);
    pid_ = fork();
    if (pid_ == 0) {
        alarm(20); // never outlive a broken test
        dup2(slave_, STDIN_FILENO);
        dup2(slave_, STDOUT_FILENO);
        // The terminal hangs up only when the last copy of the master is closed, so the child must
        // not keep one, or closeMaster() would have no effect.
        close(master_);
        close(slave_);
        int code = 90;
        try {
            // The device is destroyed at the end of this block, before _exit, which runs no
            // destructors.
            auto device = openTerminalDevice(options);
            code = body(*device);
        } catch (...) {
            code = 91;
        }
        // Unlike exit, this neither runs the exit handlers nor flushes the stdio buffers copied
        // from the test process.
        _exit(code);
    }
}

PtyChild::~PtyChild() {
    // A child already reaped must not be signalled, since its process number may belong to another
    // by now.
    if (pid_ > 0 && !exited_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) {
        close(master_);
    }
    close(slave_);
}

// Each match moves mark_ past itself, so the next call looks only at later output, and waiting
// twice for the same text needs it written twice. Gives up after ten seconds.
bool PtyChild::readUntil(const std::string& text) {
    const double giveUp = seconds() + 10;
    while (seconds() < giveUp) {
        const std::size_t found = output_.find(text, mark_);
        if (found != std::string::npos) {
            mark_ = found + text.size();
            return true;
        }
        int status = 0;
        // WUNTRACED also reports a child that has stopped itself; it is resumed here, so the test
        // can see what it writes on waking.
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

void PtyChild::send(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
}

// The size is set before the signal, so that a child asking for it on SIGWINCH finds the new one.
void PtyChild::resize(int columns, int rows) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);
    kill(pid_, SIGWINCH); // the pseudo-terminal is not the child's controlling one
}

void PtyChild::closeMaster() {
    close(master_);
    // Keeps the destructor from closing the number again, and finish() from polling it.
    master_ = -1;
}

void PtyChild::signal(int number) {
    kill(pid_, number);
}

// Keeps reading while it waits, as a child blocked on a full terminal buffer would never exit.
// Once the exit is seen, a last poll returns at once and takes up to one more buffer.
int PtyChild::finish() {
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

termios PtyChild::modes() const {
    termios now{};
    tcgetattr(slave_, &now);
    return now;
}

bool sameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
           a.c_cflag == b.c_cflag;
}

// A child killed by a signal never matches, even if the signal's number equals the code.
bool exitedWith(int status, int code) {
    return WIFEXITED(status) && WEXITSTATUS(status) == code;
}

} // namespace orvex::testing
