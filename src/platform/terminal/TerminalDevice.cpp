#include "platform/terminal/TerminalDevice.h"

#include "platform/terminal/KeyParser.h"
#include "platform/terminal/TerminalGrid.h"
#include "platform/terminal/TerminalSignals.h"
#include "platform/terminal/TerminalView.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace orvex {
namespace {

// Autowrap off (the last cell must not scroll), line feed without carriage
// return, bracketed paste on, cursor hidden.
constexpr std::string_view enterSequence = "\x1b[?7l\x1b[20l\x1b[?2004h\x1b[?25l";
// Attributes off, bracketed paste off, autowrap on, cursor shown.
constexpr std::string_view leaveSequence = "\x1b[0m\x1b[?2004l\x1b[?7h\x1b[?25h";

termios rawModeOf(termios mode) {
    mode.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    mode.c_cflag |= CS8;
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    return mode;
}

termios currentMode() {
    termios mode{};
    if (tcgetattr(STDIN_FILENO, &mode) != 0) {
        throw std::runtime_error("cannot read the terminal settings of standard input");
    }
    return mode;
}

double monotonicSeconds() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

void writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno != EINTR && errno != EAGAIN) {
            return; // the terminal is gone; nothing more can be shown
        }
    }
}

class TerminalDevice final : public Device {
  public:
    TerminalDevice(ColourDepth depth, const termios& original, SoundOutput* sound)
        : original_(original), sound_(sound), signals_(original),
          view_(depth, TextScreen::columns, TextScreen::rows) {
        enterTerminal();
        refreshSize();
        output(view_.resize(width_, height_));
    }

    ~TerminalDevice() override { leaveTerminal(); }

    TerminalDevice(const TerminalDevice&) = delete;
    TerminalDevice& operator=(const TerminalDevice&) = delete;

    void present(const Frame& frame, const ChangedRows& changed) override {
        output(view_.show(frame, changed));
        while (!screenFits(width_, height_) && !mustAnswer()) {
            pump(std::nullopt);
        }
    }

    Key readKey() override {
        for (;;) {
            if (breakArrived_) {
                return Key{KeyKind::Break, 0};
            }
            if (!keys_.empty() && (screenFits(width_, height_) || endOfInput_)) {
                const Key key = keys_.front();
                keys_.pop_front();
                return key;
            }
            if (keys_.empty() && endOfInput_) {
                return Key{KeyKind::Break, 0};
            }
            pump(std::nullopt);
        }
    }

    bool breakRequested() override {
        if (!mustAnswer()) {
            pump(monotonicSeconds());
        }
        return mustAnswer();
    }

    double now() override { return monotonicSeconds(); }

    void waitUntil(double time) override {
        while (!mustAnswer() && monotonicSeconds() < time) {
            pump(time);
        }
    }

    void startTone(double frequency, double startTime, double duration) override {
        if (sound_ != nullptr) {
            sound_->startTone(frequency, startTime, duration, monotonicSeconds());
        }
    }

    TimeOfDay timeOfDay() override {
        timespec time{};
        clock_gettime(CLOCK_REALTIME, &time);
        tm local{};
        localtime_r(&time.tv_sec, &local);
        return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec,
                         static_cast<int>(time.tv_nsec / 10'000'000)};
    }

  private:
    // A Break or the end of input ends the run: no wait holds it up, not even
    // the one for a terminal large enough, so the player can always leave.
    bool mustAnswer() const { return breakArrived_ || endOfInput_; }

    // The run is about to end: the tones handed on would sound on after it.
    void silenceForTheEnd() {
        if (!mustAnswer() && sound_ != nullptr) {
            sound_->silence();
        }
    }

    void enterTerminal() {
        const termios raw = rawModeOf(original_);
        // Keys typed before the program was ready stay queued, as in a PC keyboard buffer.
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
        writeAll(enterSequence);
    }

    void leaveTerminal() {
        std::string out(leaveSequence);
        if (painted_) {
            // The screen's last row is never written by the program; the shell goes on there.
            const int row =
                screenFits(width_, height_) ? placeScreen(width_, height_).top + TextScreen::rows : height_;
            out += "\x1b[" + std::to_string(row) + ";1H";
        }
        writeAll(out);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &original_);
    }

    void refreshSize() {
        winsize size{};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
            width_ = size.ws_col;
            height_ = size.ws_row;
        } else {
            width_ = TextScreen::columns;
            height_ = TextScreen::rows;
        }
    }

    void output(const std::string& out) {
        painted_ = painted_ || !out.empty();
        writeAll(out);
    }

    // Whoever had the terminal meanwhile may have changed it.
    void takeBack() {
        enterTerminal();
        refreshSize();
        output(view_.repaint(width_, height_));
    }

    void suspend() {
        leaveTerminal();
        signals_.stopProcess();
        takeBack();
    }

    void takeSignals() {
        const TerminalSignals::Pending pending = signals_.take();
        if (pending.stopRequested) {
            suspend();
        } else if (pending.continued) {
            takeBack(); // stopped from outside
        } else if (pending.resized) {
            refreshSize();
            output(view_.resize(width_, height_));
        }
    }

    void takeInput(const std::vector<TerminalInput>& inputs) {
        for (const TerminalInput& input : inputs) {
            switch (input.kind) {
            case TerminalInput::Kind::Suspend:
                suspend();
                break;
            case TerminalInput::Kind::Report:
                break; // the program asks the terminal nothing yet
            case TerminalInput::Kind::Key:
                if (input.key.kind == KeyKind::Break) {
                    silenceForTheEnd();
                    breakArrived_ = true; // ahead of every key queued before it
                } else {
                    keys_.push_back(input.key);
                }
                break;
            }
        }
    }

    void readInput() {
        char buffer[4096];
        const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
        std::vector<TerminalInput> inputs;
        if (count > 0) {
            parser_.feed(std::string_view(buffer, static_cast<std::size_t>(count)), inputs);
            if (parser_.waitingForMore()) {
                quietDeadline_ = monotonicSeconds() + parser_.quietTime();
            }
        } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
            silenceForTheEnd();
            endOfInput_ = true;
            parser_.timeOut(inputs);
        }
        takeInput(inputs);
    }

    // Waits, without using the processor, for input, a signal or `deadline`,
    // and takes what came. Keys are queued, never dropped.
    void pump(std::optional<double> deadline) {
        std::optional<double> until = deadline;
        if (parser_.waitingForMore()) {
            until = std::min(until.value_or(quietDeadline_), quietDeadline_);
        }
        int timeout = -1;
        if (until) {
            const double remaining = std::max(0.0, *until - monotonicSeconds());
            timeout = static_cast<int>(std::ceil(remaining * 1000.0));
        }

        pollfd descriptors[2] = {{signals_.wakeDescriptor(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        const nfds_t count = endOfInput_ ? 1 : 2;
        const int ready = poll(descriptors, count, timeout);
        if (ready < 0) {
            return; // interrupted by a signal; its byte is in the pipe
        }
        if (descriptors[0].revents != 0) {
            takeSignals();
        }
        if (count == 2 && descriptors[1].revents != 0) {
            readInput();
        }
        if (parser_.waitingForMore() && monotonicSeconds() >= quietDeadline_) {
            std::vector<TerminalInput> inputs;
            parser_.timeOut(inputs);
            takeInput(inputs);
        }
    }

    termios original_;
    SoundOutput* sound_;
    TerminalSignals signals_;
    TerminalView view_;
    KeyParser parser_;
    std::deque<Key> keys_;
    bool breakArrived_ = false;
    bool endOfInput_ = false;
    double quietDeadline_ = 0;
    int width_ = TextScreen::columns;
    int height_ = TextScreen::rows;
    bool painted_ = false;
};

} // namespace

std::unique_ptr<Device> openTerminalDevice(const TerminalOptions& options) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        throw std::runtime_error("this program needs a terminal: standard input and output must both be one");
    }
    ColourDepth depth = options.colours;
    if (depth == ColourDepth::Automatic) {
        depth = detectColourDepth(std::getenv("COLORTERM"), std::getenv("TERM"));
    }
    return std::make_unique<TerminalDevice>(depth, currentMode(), options.sound);
}

} // namespace orvex
