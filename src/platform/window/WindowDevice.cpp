#include "platform/window/WindowDevice.h"

#include "console/CellFont.h"
#include "picture/FramePicture.h"
#include "picture/PictureLayout.h"
#include "platform/SystemClock.h"
#include "platform/fonts/SystemFonts.h"
#include "platform/window/SdlSubsystem.h"
#include "platform/window/WindowKeys.h"
#include "platform/window/WindowPaste.h"
#include "platform/window/WindowSurface.h"
#include "platform/window/X11ErrorFilter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>

namespace orvex {

namespace {

constexpr const char* windowTitle = "Orvex Character Manager";
constexpr int textFontHeight = 16;

// The display adapter blinks the cursor every 16 frames at 70 frames a second:
// 8 frames on, 8 frames off.
constexpr double cursorBlinkHalf = 8.0 / 70.0;

// A full period is 16/70 s, about 0.229 s, and its first half shows the cursor: at 0.05 s it is
// on, at 0.12 s off. The phase hangs on the clock alone, so no call has to keep count.
bool cursorOnAt(double time) {
    return std::fmod(time, 2 * cursorBlinkHalf) < cursorBlinkHalf;
}

// At 0.12 s the current half is 0.0057 s old, which leaves 0.1086 s until the cursor comes back at
// 0.2286 s.
double untilNextBlink(double time) {
    return cursorBlinkHalf - std::fmod(time, cursorBlinkHalf);
}

// Rounded up, so 0.1086 s becomes 109 ms and the wait does not end just before the flip. The clamp
// turns a negative time into 0 and keeps a huge one within int; waitUntil() then waits again.
int millisecondsFor(double seconds) {
    return static_cast<int>(std::clamp(std::ceil(seconds * 1000.0), 0.0, 1'000'000.0));
}

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("cannot open a window: " + what + ": " + SDL_GetError());
}

} // namespace

struct WindowDevice::Window {
    explicit Window(const WindowOptions& options) : video(SDL_INIT_VIDEO), sound(options.sound) {
        if (!video.ready()) {
            fail("no display");
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        if (driver == nullptr || invisibleDriverNotAskedFor(driver, asked != nullptr ? asked : "")) {
            throw std::runtime_error("cannot open a window: no display can be reached");
        }
        // The program draws every pixel itself: the window system's own
        // framebuffer, never a 3D library to copy a picture of this size.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        const std::string title = options.notice.empty() ? std::string(windowTitle)
                                                         : std::string(windowTitle) + ": " + options.notice;
        window =
            SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window == nullptr) {
            fail("no window");
        }
        SDL_SetWindowMinimumSize(window, 320, 240);
        surface = WindowSurface(window);
        // Asked for once here because WindowSurface draws nothing, and reports nothing, when it
        // gets no surface.
        if (SDL_GetWindowSurface(window) == nullptr) {
            // ~Window() does not run for a constructor that throws, so the window must go here;
            // `video` is a finished member and quits by itself.
            SDL_DestroyWindow(window);
            fail("no surface to draw on");
        }
        // Printable characters reach meaningOf() only as text input events, which SDL sends while
        // this is on.
        SDL_StartTextInput();
    }

    ~Window() { SDL_DestroyWindow(window); }

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The frame into the picture and the window: the rows that changed, or
    // everything when the mode or the border did.
    void takeFrame(const Frame& shown, const ChangedRows& changed) {
        const std::uint32_t border = picture.border;
        const bool whole = !mode || *mode != shown.mode || changed.everything();
        drawFramePicture(shown, font, whole ? ChangedRows::all() : changed, picture);
        mode = shown.mode;
        const std::optional<CursorBlock> before = cursor;
        cursor = cursorBlock(shown);
        cursorOn = cursorOnAt(monotonicSeconds());
        if (whole || picture.border != border) {
            surface.drawAll(picture, cursor, cursorOn);
            return;
        }
        // A cursor that moved or vanished leaves its block behind in the window; drawing it as off
        // copies the picture back over it.
        if (before && (!cursor || before->x != cursor->x || before->y != cursor->y)) {
            surface.drawCursor(picture, *before, false);
        }
        for (int row = 1; row <= TextScreen::rows; ++row) {
            if (!changed.contains(row)) {
                continue;
            }
            // Neighbouring rows go out as one strip: with rows 3, 4, 5 and 9 changed, the loop
            // draws 3 to 5, then 9. Setting `row` to the last one drawn lets the loop go on behind
            // it.
            int last = row;
            while (changed.contains(last + 1)) {
                ++last;
            }
            surface.drawRows(picture, pixelRowsOf(shown, row).top, pixelRowsOf(shown, last).bottom, cursor,
                             cursorOn);
            row = last;
        }
        if (cursor) {
            // Needed even when the cursor's row did not change, as its place or blink phase may
            // have.
            surface.drawCursor(picture, *cursor, cursorOn);
        }
    }

    void redrawAll() {
        surface.drawAll(picture, cursor, cursorOn);
        surface.show();
    }

    void handle(const SDL_Event& event) {
        const EventMeaning meaning = meaningOf(event);
        take(meaning.keys);
        switch (meaning.window) {
        case EventMeaning::Window::ToggleFullScreen:
            toggleFullScreen();
            redrawAll();
            break;
        case EventMeaning::Window::Redraw:
            redrawAll();
            break;
        case EventMeaning::Window::PasteClipboard:
        case EventMeaning::Window::PasteSelection:
            take(pastedKeys(pastedText(meaning.window == EventMeaning::Window::PasteSelection)));
            break;
        case EventMeaning::Window::Nothing:
            break;
        }
    }

    // Keys wait in the queue in the order they came, but a Break only sets the flag. Further
    // Breaks are ignored, so the sound is silenced once.
    void take(const std::vector<Key>& typed) {
        for (const Key& key : typed) {
            if (key.kind != KeyKind::Break) {
                keys.push_back(key);
            } else if (!breakArrived) {
                // The run ends: the tones handed on would sound on after it.
                if (sound != nullptr) {
                    sound->silence();
                }
                breakArrived = true;
            }
        }
    }

    static std::string pastedText(bool selection) {
        char* text = selection && SDL_HasPrimarySelectionText() == SDL_TRUE ? SDL_GetPrimarySelectionText()
                                                                            : SDL_GetClipboardText();
        // Copied before SDL_free(), since SDL leaves the returned text to the caller to free. A
        // null result pastes nothing.
        std::string copied = text != nullptr ? text : "";
        SDL_free(text);
        return copied;
    }

    void toggleFullScreen() {
        if (!fullScreen) {
            // Saved while still windowed; after the switch SDL would report the full screen's
            // size.
            SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
        }
        fullScreen = !fullScreen;
        SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (!fullScreen) {
            // Without a window manager nothing else gives the window its size back.
            SDL_SetWindowSize(window, windowedWidth, windowedHeight);
        }
    }

    void handlePending() {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            handle(event);
        }
    }

    // Sleeps until an event comes or the time has passed (no time: until an
    // event).
    void waitForEvent(std::optional<double> seconds) {
        SDL_Event event;
        const int got =
            seconds ? SDL_WaitEventTimeout(&event, millisecondsFor(*seconds)) : SDL_WaitEvent(&event);
        if (got != 0) {
            handle(event);
            handlePending();
        } else if (!seconds) {
            SDL_Delay(10); // the event queue failed; do not spin on it
        }
    }

    // A blink sends the cursor's cell alone.
    void blinkCursor() {
        const bool on = cursorOnAt(monotonicSeconds());
        // cursorOn is the state last drawn, so waking early for some other event draws nothing
        // until the phase turns.
        if (cursor && on != cursorOn) {
            cursorOn = on;
            surface.drawCursor(picture, *cursor, on);
            surface.show();
        }
    }

    // In before the video starts, out after it stopped. SDL keeps the error
    // handler it found at the start and puts it back just before it closes
    // its display connections, where the last answers are read: a wake-up
    // that SDL sent the window a moment before it went fails only there.
    X11ErrorFilter vanishedWindowErrors;
    // Declared first, so destroyed last: the window is gone before the video subsystem quits.
    SdlSubsystem video;
    SoundOutput* sound;
    SDL_Window* window = nullptr;
    WindowSurface surface{nullptr};
    CellFont font = systemCellFont(textFontHeight);
    std::optional<DisplayMode> mode; // of the picture; nothing before the first frame
    FramePicture picture;
    std::optional<CursorBlock> cursor;
    bool cursorOn = true;
    bool fullScreen = false;
    int windowedWidth = 0;
    int windowedHeight = 0;
    std::deque<Key> keys;
    bool breakArrived = false; // comes ahead of the keys typed before it
};

WindowDevice::WindowDevice(const WindowOptions& options) : window_(std::make_unique<Window>(options)) {
    window_->redrawAll();
}

WindowDevice::~WindowDevice() = default;

void WindowDevice::present(const Frame& frame, const ChangedRows& changed) {
    window_->takeFrame(frame, changed);
    window_->surface.show();
    window_->handlePending();
}

Key WindowDevice::readKey() {
    window_->handlePending();
    for (;;) {
        // Tested before the queue and not reset here, so from the first Break on each call returns
        // Break again, whatever keys are waiting.
        if (window_->breakArrived) {
            return Key{KeyKind::Break, 0};
        }
        if (!window_->keys.empty()) {
            const Key key = window_->keys.front();
            window_->keys.pop_front();
            return key;
        }
        const bool blinking = window_->cursor.has_value();
        // With a cursor the sleep lasts until about its next flip at most; without one only an
        // event ends it.
        window_->waitForEvent(blinking ? std::optional<double>(untilNextBlink(now())) : std::nullopt);
        window_->blinkCursor();
    }
}

bool WindowDevice::breakRequested() {
    if (!window_->breakArrived) {
        window_->handlePending();
    }
    return window_->breakArrived;
}

double WindowDevice::now() {
    return monotonicSeconds();
}

void WindowDevice::waitUntil(double time) {
    window_->handlePending();
    // An event ends waitForEvent() early, so the time left is worked out afresh each round. A
    // Break ends the whole wait before its time.
    for (double left = time - now(); left > 0 && !window_->breakArrived; left = time - now()) {
        window_->waitForEvent(left);
    }
}

void WindowDevice::startTone(double frequency, double startTime, double duration) {
    if (window_->sound != nullptr) {
        window_->sound->startTone(frequency, startTime, duration, now());
    }
}

TimeOfDay WindowDevice::timeOfDay() {
    return localTimeOfDay();
}

WindowPixels WindowDevice::readPixels() {
    return WindowPixels{window_->surface.width(), window_->surface.height(), window_->surface.pixels()};
}

void WindowDevice::resize(int width, int height) {
    SDL_SetWindowSize(window_->window, width, height);
    // Takes in the size events first; redrawAll() then fetches the surface again, for the new
    // size.
    window_->handlePending();
    window_->redrawAll();
}

} // namespace orvex
