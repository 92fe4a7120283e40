#include "platform/terminal/TerminalDevice.h"

#include "platform/SystemClock.h"
#include "platform/files/FileDescriptor.h"
#include "platform/terminal/ColourDepthChoice.h"
#include "platform/terminal/KeyStream.h"
#include "platform/terminal/PicturesNotice.h"
#include "platform/terminal/ShortTerminal.h"
#include "platform/terminal/TerminalGrid.h"
#include "platform/terminal/TerminalLook.h"
#include "platform/terminal/TerminalPictures.h"
#include "platform/terminal/TerminalSequences.h"
#include "platform/terminal/TerminalSignals.h"
#include "platform/terminal/TerminalView.h"
#include "platform/terminal/TmuxPictures.h"
#include "platform/terminal/WholeScreen.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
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

void writeToTerminal(std::string_view bytes) {
    // A terminal that refuses is gone; nothing more can be shown.
    [[maybe_unused]] const bool written = writeAll(STDOUT_FILENO, bytes);
}

class TerminalDevice final : public Device {
  public:
    TerminalDevice(ColourDepth depth, const termios& original, const TerminalOptions& options,
                   TerminalEnvironment environment, bool askForRows, TerminalLook look)
        : original_(original), sound_(options.sound), answered_(options.answered), signals_(original),
          view_(depth, TextScreen::columns, TextScreen::rows, look, !environment.insideMultiplexer),
          colours_(options.colours), depth_(depth), environment_(std::move(environment)),
          graphics_(options.graphics), tmux_(environment_, graphics_),
          colourDepthAsked_(terminalMayRaiseColourDepth(options.colours, depth)),
          wholeScreen_(options.fonts) {
        enterTerminal();
        refreshSize();
        view_.resize(width_, height_);
        if (askForRows && screenIsOneRowShort(width_, height_)) {
            // Its answer, if any, is the resize that every resize is.
            writeToTerminal(rowsRequest(width_));
        }
        // Asked now, answered while the title is drawn; until then it shows in half blocks.
        writeToTerminal(
            inquiry_.start(tmux_.askedIn(environment_), graphics_, colourDepthAsked_, monotonicSeconds()));
        input_.expectRepliesUntil(inquiry_.repliesDueUntil());
        if (!inquiry_.waiting()) {
            takeAnswers();
        }
    }

    ~TerminalDevice() override { leaveTerminal(); }

    TerminalDevice(const TerminalDevice&) = delete;
    TerminalDevice& operator=(const TerminalDevice&) = delete;

    void present(const Frame& frame, const ChangedRows& changed) override {
        view_.take(frame, changed);
        redraw();
        while (!showsScreen() && !breakPending()) {
            pump(std::nullopt);
        }
    }

    Key readKey() override {
        for (;;) {
            if (breakArrived_) {
                return Key{KeyKind::Break, 0};
            }
            if (!keys_.empty() && (showsScreen() || endOfInput_)) {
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

    // Asked at every drawing step: a look for Ctrl+C (a system call) once in 5 ms does.
    bool breakRequested() override {
        if (!breakPending() && monotonicSeconds() - breakLookedForAt_ >= breakLookInterval) {
            breakLookedForAt_ = monotonicSeconds();
            pump(breakLookedForAt_);
        }
        return breakPending();
    }

    double now() override { return monotonicSeconds(); }

    void waitUntil(double time) override {
        while (!breakPending() && monotonicSeconds() < time) {
            pump(time);
        }
    }

    void startTone(double frequency, double startTime, double duration) override {
        if (sound_ != nullptr) {
            sound_->startTone(frequency, startTime, duration, monotonicSeconds());
        }
    }

    void startRefusalTone(double frequency, double startTime, double duration) override {
        if (sound_ != nullptr) {
            sound_->startRefusalTone(frequency, startTime, duration, monotonicSeconds());
        }
    }

    TimeOfDay timeOfDay() override { return localTimeOfDay(); }

  private:
    // A Break or the end of input ends the run: no wait holds it up, not even
    // the one for a terminal large enough, so the player can always leave.
    bool breakPending() const { return breakArrived_ || endOfInput_; }

    // The run is about to end: the tones handed on would sound on after it.
    void silenceForTheEnd() {
        if (!breakPending() && sound_ != nullptr) {
            sound_->silence();
        }
    }

    void enterTerminal() {
        const termios raw = rawModeOf(original_);
        // Keys typed before the program was ready stay queued, as in a PC keyboard buffer.
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
        writeToTerminal(enterSequence);
        view_.forget();
        pictures_.forget();
    }

    void leaveTerminal() {
        std::string out = pictures_.remove();
        out += leaveSequence;
        writeToTerminal(out);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &original_);
    }

    void refreshSize() {
        winsize size{};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
            width_ = size.ws_col;
            height_ = size.ws_row;
            windowPixels_ = PixelSize{size.ws_xpixel, size.ws_ypixel};
        } else {
            width_ = TextScreen::columns;
            height_ = TextScreen::rows;
        }
    }

    // A terminal too small for the screen's cells may still show it whole, as one image.
    bool showsWholeScreen() const { return wholeScreen_.shows(view_, pictures_, width_, height_); }
    bool showsScreen() const { return screenFits(width_, height_) || showsWholeScreen(); }

    void redraw() {
        if (showsWholeScreen()) {
            writeToTerminal(wholeScreen_.redraw(view_, pictures_, width_, height_));
            return;
        }
        const std::optional<Frame>& frame = view_.frame();
        std::string out;
        const bool picture =
            frame && screenFits(width_, height_) && pictures_.showsImage(*frame, width_, height_);
        if (pictures_.showingWholeScreen() || (!picture && pictures_.showing())) {
            out = pictures_.remove();
            view_.forget(); // a sixel image goes only when the cells are drawn over it
        }
        const bool oneRowShort = screenIsOneRowShort(width_, height_);
        TerminalView::Decorate decorate;
        if (picture || oneRowShort || notice_.endsAt() || picturesNotice_.endsAt()) {
            decorate = [&](TerminalGrid& grid, const ScreenPlacement& at, TerminalCursor& cursor) {
                notice_.place(grid, at, cursor, oneRowShort, monotonicSeconds());
                picturesNotice_.place(grid, at, cursor, monotonicSeconds());
                if (picture) {
                    TerminalPictures::clearScreenCells(grid, width_, height_);
                    cursor = pictures_.cursorOverImage(*frame, width_, height_, cursor);
                }
            };
        }
        out += view_.redraw(decorate);
        if (picture) {
            out += pictures_.draw(*frame, width_, height_, cursorOf(*frame, width_, height_));
            out = std::string(beginSynchronized) + out + std::string(endSynchronized);
        }
        writeToTerminal(out);
    }

    // The terminal has answered, or the time for it is up.
    void takeAnswers() {
        const TerminalAnswers& answers = inquiry_.answers();
        if (answered_) {
            answered_(answers);
        }
        const ColourDepth answered = colourDepthFor(colours_, environment_, answers.version);
        if (answered != depth_) {
            depth_ = answered;
            view_.setDepth(depth_);
        }
        const GraphicsCapabilities capabilities =
            tmux_.choose(answers, graphics_, environment_, PixelSize{width_, height_}, windowPixels_);
        picturesNotice_.say(tmux_.reason(), monotonicSeconds());
        pictures_.configure(capabilities);
        view_.setMosaic(capabilities.mosaic);
        if (view_.frame()) {
            redraw();
        }
    }

    // Whoever had the terminal meanwhile may have changed it.
    void takeBack() {
        enterTerminal();
        refreshSize();
        view_.resize(width_, height_);
        redraw();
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
            view_.resize(width_, height_);
            redraw();
        }
    }

    void takeInput(const std::vector<TerminalInput>& inputs) {
        for (const TerminalInput& input : inputs) {
            switch (input.kind) {
            case TerminalInput::Kind::Suspend:
                suspend();
                break;
            case TerminalInput::Kind::Report:
                if (inquiry_.take(input.report)) {
                    takeAnswers();
                }
                break;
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
        input_.expectRepliesUntil(inquiry_.repliesDueUntil());
    }

    void readInput() {
        char buffer[4096];
        const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
        std::vector<TerminalInput> inputs;
        if (count > 0) {
            input_.feed(std::string_view(buffer, static_cast<std::size_t>(count)), monotonicSeconds(),
                        inputs);
        } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
            silenceForTheEnd();
            endOfInput_ = true;
            input_.end(inputs);
        }
        takeInput(inputs);
    }

    // Waits, without using the processor, for input, a signal or `deadline`,
    // and takes what came. Keys are queued, never dropped.
    void pump(std::optional<double> deadline) {
        std::optional<double> until = deadline;
        if (const std::optional<double> held = input_.deadline()) {
            until = std::min(until.value_or(*held), *held);
        }
        if (inquiry_.waiting()) {
            until = std::min(until.value_or(inquiry_.deadline()), inquiry_.deadline());
        }
        std::optional<double> noticeEnds = notice_.endsAt();
        if (const auto picturesNoticeEnds = picturesNotice_.endsAt()) {
            noticeEnds = std::min(noticeEnds.value_or(*picturesNoticeEnds), *picturesNoticeEnds);
        }
        if (noticeEnds) {
            until = std::min(until.value_or(*noticeEnds), *noticeEnds);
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
        if (noticeEnds && monotonicSeconds() >= *noticeEnds) {
            redraw();
        }
        std::vector<TerminalInput> timedOut;
        input_.tick(monotonicSeconds(), timedOut);
        takeInput(timedOut);
        if (inquiry_.expire(monotonicSeconds())) {
            takeAnswers();
        }
    }

    termios original_;
    SoundOutput* sound_;
    std::function<void(const TerminalAnswers&)> answered_;
    TerminalSignals signals_;
    TerminalView view_;
    KeyStream input_;
    std::deque<Key> keys_;
    bool breakArrived_ = false;
    bool endOfInput_ = false;
    static constexpr double breakLookInterval = 0.005;
    double breakLookedForAt_ = -breakLookInterval;
    int width_ = TextScreen::columns;
    int height_ = TextScreen::rows;
    PixelSize windowPixels_;
    ColourDepth colours_; // what was asked for
    ColourDepth depth_;
    TerminalEnvironment environment_;
    GraphicsChoice graphics_;
    TmuxPictures tmux_; // after environment_ and graphics_, which it is made from
    bool colourDepthAsked_;
    TerminalInquiry inquiry_;
    TerminalPictures pictures_;
    WholeScreen wholeScreen_;
    ShortTerminalNotice notice_;
    PicturesNotice picturesNotice_;
};

} // namespace

std::unique_ptr<Device> openTerminalDevice(const TerminalOptions& options) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        throw std::runtime_error("this program needs a terminal: standard input and output must both be one");
    }
    const TerminalEnvironment& environment = options.environment;
    const ColourDepth depth = colourDepthFor(options.colours, environment);
    // tmux and screen size their panes themselves.
    const bool askForRows = !environment.insideMultiplexer;
    const TerminalLook look = terminalLookFor(options.paintBorder, depth, environment.term.c_str());
    return std::make_unique<TerminalDevice>(depth, currentMode(), options, environment, askForRows, look);
}

} // namespace orvex
