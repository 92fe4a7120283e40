#pragma once

#include "console/CellFont.h"
#include "console/Device.h"
#include "picture/FramePicture.h"
#include "platform/browser/Page.h"

#include <deque>

namespace orvex {

// The device for a web page: each frame drawn as the window draws it, pixel
// for pixel, on the page's canvas; keys, tones and the clock from the page.
class BrowserDevice : public Device {
  public:
    BrowserDevice(Page& page, CellFont textFont) : page_(page), textFont_(std::move(textFont)) {}

    using Device::present;
    // The page takes a whole picture each time, so every row is drawn.
    void present(const Frame& frame, const ChangedRows& changed) override;
    Key readKey() override;
    bool breakRequested() override;
    double now() override { return page_.now(); }
    void waitUntil(double time) override;
    void startTone(double frequency, double startTime, double duration) override {
        page_.startTone(frequency, startTime, duration);
    }
    TimeOfDay timeOfDay() override { return page_.timeOfDay(); }

  private:
    // Moves the keys the page holds to the device's own queue; a Break ends
    // the run, so it silences the tones and is kept apart from the keys.
    void takeTypedKeys();

    Page& page_;
    CellFont textFont_;
    FramePicture picture_;
    PagePicture shown_;
    std::deque<Key> keys_;
    bool breakArrived_ = false; // comes ahead of the keys typed before it
};

// The picture's 0xAARRGGBB pixels as the canvas's bytes.
void copyAsRgba(const FramePicture& picture, std::vector<std::uint8_t>& rgba);

// The frame's characters as PagePicture::text holds them.
std::string screenText(const Frame& frame);

// The program's key for a key of the page: characters become their code
// page 437 byte, or Unrepresentable where it has none.
Key keyOf(const PageKey& key);

} // namespace orvex
