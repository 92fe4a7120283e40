#include "platform/terminal/TerminalDevice.h"

#include "platform/SystemClock.h"
#include "platform/terminal/ColourDepthChoice.h"
#include "platform/terminal/KeptRowsCheck.h"
#include "platform/terminal/KeyStream.h"
#include "platform/terminal/PicturesNotice.h"
#include "platform/terminal/ShortTerminal.h"
#include "platform/terminal/TerminalGrid.h"
#include "platform/terminal/TerminalIo.h"
#include "platform/terminal/TerminalLook.h"
#include "platform/terminal/TerminalPictures.h"
#include "platform/terminal/TerminalSequences.h"
#include "platform/terminal/TerminalSignals.h"
#include "platform/terminal/TerminalView.h"
#include "platform/terminal/TmuxPictures.h"
#include "platform/terminal/WholeScreen.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace orvex {
namespace {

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
        view_.setErasedRowsKeptOnResize(keepsErasedRowsOnResize(environment_, std::nullopt));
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
        expectReplies();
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
        // pump returns after any event, not just at its deadline, so the time has to be checked
        // again.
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
        // Call this before setting breakArrived_ or endOfInput_: once either is set, the test
        // fails and the tones are left sounding. It also means the sound is silenced at most once.
        if (!breakPending() && sound_ != nullptr) {
            sound_->silence();
        }
    }

    void enterTerminal() {
        const termios raw = rawModeOf(original_);
        // Keys typed before the program was ready stay queued, as in a PC keyboard buffer.
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
        writeToTerminal(enterSequence);
        lastDrawnAt_ = monotonicSeconds();
        view_.forget();
        pictures_.forget();
    }

    void leaveTerminal() {
        // The picture is removed before the leave sequence, while the program's own screen is
        // still up. TCSAFLUSH then discards unread input, so late replies or keys do not reach the
        // shell.
        std::string out = pictures_.remove();
        out += leaveSequence;
        writeToTerminal(out);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &original_);
    }

    void refreshSize() {
        const WindowSize size = windowSize();
        width_ = size.width;
        height_ = size.height;
        windowPixels_ = size.pixels.value_or(windowPixels_);
    }

    // A terminal too small for the screen's cells may still show it whole, as one image.
    bool showsWholeScreen() const { return wholeScreen_.shows(view_, pictures_, width_, height_); }
    bool showsScreen() const { return screenFits(width_, height_) || showsWholeScreen(); }

    void redraw() {
        if (keptRows_.waiting()) {
            return; // nothing is drawn until the terminal said where its rows went
        }
        lastDrawnAt_ = monotonicSeconds();
        if (showsWholeScreen()) {
            imageShown_ = true;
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
            imageShown_ = true;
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
        view_.setErasedRowsKeptOnResize(keepsErasedRowsOnResize(environment_, answers.version));
        if (view_.frame()) {
            redraw();
        }
    }

    // Whoever had the terminal meanwhile may have changed it.
    void takeBack() {
        keptRows_.cancel();
        enterTerminal();
        refreshSize();
        view_.resize(width_, height_);
        redraw();
    }

    void suspend() {
        leaveTerminal();
        // The terminal is handed back before the process stops, so the shell finds it in its usual
        // mode; takeBack then runs once the process goes on.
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
            const int widthBefore = width_;
            const int heightBefore = height_;
            refreshSize();
            takeNewSize(widthBefore, heightBefore);
        }
    }

    // A terminal that grew taller is asked where its rows went before anything is drawn.
    void takeNewSize(int widthBefore, int heightBefore) {
        // A second resize before the answer is painted anew, and so is all once an image was shown: xterm
        // shows a sixel image again as it takes a new size, though cells were drawn over it, until ED.
        const bool onlyCells = !keptRows_.waiting() && !imageShown_ && !showsWholeScreen();
        keptRows_.cancel();
        const std::optional<int> cursorRow = onlyCells ? view_.cursorRow() : std::nullopt;
        if (const auto question = keptRows_.start(widthBefore, heightBefore, width_, height_, cursorRow,
                                                  lastDrawnAt_, monotonicSeconds())) {
            writeToTerminal(*question);
            expectReplies();
            return;
        }
        finishResize(KeptRowsCheck::Outcome{});
    }

    void finishResize(const KeptRowsCheck::Outcome& outcome) {
        if (outcome.keepsRows) {
            view_.resizeKeepingRows(width_, height_, outcome.rowsMovedDown);
        } else {
            view_.resize(width_, height_);
        }
        if (imageShown_) {
            view_.forget();
        }
        redraw();
    }

    void expectReplies() { input_.expectRepliesUntil(keptRows_.repliesDueUntil(inquiry_.repliesDueUntil())); }

    void takeInput(const std::vector<TerminalInput>& inputs) {
        for (const TerminalInput& input : inputs) {
            switch (input.kind) {
            case TerminalInput::Kind::Suspend:
                suspend();
                break;
            case TerminalInput::Kind::Report:
                if (const auto outcome = keptRows_.take(input.report, monotonicSeconds())) {
                    finishResize(*outcome);
                } else if (inquiry_.take(input.report)) {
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
        expectReplies();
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
        const std::optional<double> noticeEnds = earliest({notice_.endsAt(), picturesNotice_.endsAt()});
        const std::optional<double> until =
            earliest({deadline, input_.deadline(), noticeEnds,
                      inquiry_.waiting() ? std::optional(inquiry_.deadline()) : std::nullopt,
                      keptRows_.waiting() ? std::optional(keptRows_.deadline()) : std::nullopt});
        const int timeout = pollTimeout(until, monotonicSeconds());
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
        if (const auto outcome = keptRows_.expire(monotonicSeconds())) {
            finishResize(*outcome);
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
    KeptRowsCheck keptRows_;
    double lastDrawnAt_ = 0;
    bool imageShown_ = false; // in this run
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
