#include "platform/window/WindowDevice.h"

#include "console/CellFont.h"
#include "platform/SystemClock.h"
#include "platform/window/FramePicture.h"
#include "platform/window/PictureLayout.h"
#include "platform/window/SdlLibrary.h"
#include "platform/window/WindowKeys.h"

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

bool cursorOnAt(double time) {
    return std::fmod(time, 2 * cursorBlinkHalf) < cursorBlinkHalf;
}

double untilNextBlink(double time) {
    return cursorBlinkHalf - std::fmod(time, cursorBlinkHalf);
}

int millisecondsFor(double seconds) {
    return static_cast<int>(std::clamp(std::ceil(seconds * 1000.0), 0.0, 1'000'000.0));
}

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("cannot open a window: " + what + ": " + SDL_GetError());
}

void setColour(SDL_Renderer* renderer, std::uint32_t argb) {
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                           static_cast<Uint8>(argb), 0xFF);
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
        window = SDL_CreateWindow(windowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window == nullptr) {
            fail("no window");
        }
        SDL_SetWindowMinimumSize(window, 320, 240);
        renderer = SDL_CreateRenderer(window, -1, 0);
        if (renderer == nullptr) {
            SDL_DestroyWindow(window);
            fail("no renderer");
        }
        SDL_StartTextInput();
    }

    ~Window() {
        if (source != nullptr) {
            SDL_DestroyTexture(source);
        }
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The texture of the mode's pixels, made anew when the mode's size changes.
    SDL_Texture* sourceTexture(int width, int height) {
        if (source == nullptr || sourceWidth != width || sourceHeight != height) {
            if (source != nullptr) {
                SDL_DestroyTexture(source);
            }
            source = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width,
                                       height);
            sourceWidth = width;
            sourceHeight = height;
            if (source != nullptr) {
                SDL_SetTextureScaleMode(source, SDL_ScaleModeNearest);
            }
        }
        return source;
    }

    // The frame's picture into the texture: once a frame, not at every blink.
    void takeFrame(const Frame& shown) {
        frame = shown;
        drawFramePicture(shown, font, picture);
        cursor = cursorBlock(shown);
        SDL_Texture* pixels = sourceTexture(picture.width, picture.height);
        if (pixels != nullptr) {
            SDL_UpdateTexture(pixels, nullptr, picture.pixels.data(), picture.width * 4);
        }
    }

    void draw() {
        setColour(renderer, picture.border);
        SDL_RenderClear(renderer);
        if (!frame || source == nullptr) {
            return;
        }
        int outputWidth = 0;
        int outputHeight = 0;
        SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
        // Nearest pixels: every pixel of the mode shows in its exact colour,
        // in blocks of whole window pixels.
        const PictureLayout layout = layoutPicture(outputWidth, outputHeight);
        const SDL_Rect area{layout.x, layout.y, layout.width, layout.height};
        SDL_RenderCopy(renderer, source, nullptr, &area);
        if (cursor && cursorOn) {
            auto place = [](int at, int areaStart, int areaSize, int pictureSize) {
                return areaStart + at * areaSize / pictureSize;
            };
            const int left = place(cursor->x, area.x, area.w, picture.width);
            const int top = place(cursor->y, area.y, area.h, picture.height);
            const SDL_Rect block{left, top,
                                 place(cursor->x + cursor->width, area.x, area.w, picture.width) - left,
                                 place(cursor->y + cursor->height, area.y, area.h, picture.height) - top};
            setColour(renderer, cursor->colour);
            SDL_RenderFillRect(renderer, &block);
        }
    }

    void show() {
        draw();
        SDL_RenderPresent(renderer);
    }

    void handle(const SDL_Event& event) {
        const EventMeaning meaning = meaningOf(event);
        for (const Key& key : meaning.keys) {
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
        switch (meaning.window) {
        case EventMeaning::Window::ToggleFullScreen:
            toggleFullScreen();
            show();
            break;
        case EventMeaning::Window::Redraw:
            show();
            break;
        case EventMeaning::Window::Nothing:
            break;
        }
    }

    void toggleFullScreen() {
        if (!fullScreen) {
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

    void blinkCursor() {
        const bool on = cursorOnAt(monotonicSeconds());
        if (cursor && on != cursorOn) {
            cursorOn = on;
            show();
        }
    }

    SdlSubsystem video;
    SoundOutput* sound;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* source = nullptr;
    int sourceWidth = 0;
    int sourceHeight = 0;
    CellFont font = CellFont::systemFont(textFontHeight);
    std::optional<Frame> frame;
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
    window_->show();
}

WindowDevice::~WindowDevice() = default;

void WindowDevice::present(const Frame& frame, const ChangedRows&) {
    window_->takeFrame(frame);
    window_->cursorOn = cursorOnAt(now());
    window_->show();
    window_->handlePending();
}

Key WindowDevice::readKey() {
    window_->handlePending();
    for (;;) {
        if (window_->breakArrived) {
            return Key{KeyKind::Break, 0};
        }
        if (!window_->keys.empty()) {
            const Key key = window_->keys.front();
            window_->keys.pop_front();
            return key;
        }
        const bool blinking = window_->cursor.has_value();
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
    WindowPixels read;
    SDL_GetRendererOutputSize(window_->renderer, &read.width, &read.height);
    read.pixels.resize(static_cast<std::size_t>(read.width) * static_cast<std::size_t>(read.height));
    window_->draw();
    SDL_RenderReadPixels(window_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, read.pixels.data(),
                         read.width * 4);
    SDL_RenderPresent(window_->renderer);
    return read;
}

void WindowDevice::resize(int width, int height) {
    SDL_SetWindowSize(window_->window, width, height);
    window_->handlePending();
}

} // namespace orvex
