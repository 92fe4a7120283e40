#pragma once

#include "console/Device.h"
#include "platform/sound/SoundOutput.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvex {

struct WindowOptions {
    int width = 960; // the window's size at the start, in screen pixels
    int height = 720;
    SoundOutput* sound = nullptr; // where tones go; none: silence (the timing is kept)
    std::string notice;           // said in the title bar after the program's name, when not empty
};

// The picture as the window shows it at the moment, 0xAARRGGBB, for checks.
struct WindowPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The device for a window of its own through SDL2: the PC display pixel for
// pixel in the middle of its border, the keyboard through the window.
class WindowDevice : public Device {
  public:
    // Throws std::runtime_error with a clear message when no window can be
    // opened.
    explicit WindowDevice(const WindowOptions& options);
    ~WindowDevice() override;
    WindowDevice(const WindowDevice&) = delete;
    WindowDevice& operator=(const WindowDevice&) = delete;

    using Device::present;
    void present(const Frame& frame, const ChangedRows& changed) override;
    Key readKey() override;
    bool breakRequested() override;
    double now() override;
    void waitUntil(double time) override;
    void startTone(double frequency, double startTime, double duration) override;
    TimeOfDay timeOfDay() override;

    // What the window shows now.
    WindowPixels readPixels();
    // Sets the window's size, as dragging its edge does.
    void resize(int width, int height);

  private:
    struct Window;
    std::unique_ptr<Window> window_;
};

} // namespace orvex
