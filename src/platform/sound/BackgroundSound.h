#pragma once

#include "platform/sound/SoundOutput.h"

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace orvex {

// A sound output that opens the real one on a thread of its own, so that the
// first picture does not wait for the sound system to answer. Tones started
// meanwhile are handed on, in order, as soon as it is open; the parts of them
// that have already passed by then are not heard. When no output opens, the
// tones are dropped: silence, with the timing kept by the device.
class BackgroundSound final : public SoundOutput {
  public:
    using Opener = std::function<std::unique_ptr<SoundOutput>()>;
    using Clock = std::function<double()>;

    BackgroundSound(Opener open, Clock clock);
    // Waits for the opening to finish.
    ~BackgroundSound() override;
    BackgroundSound(const BackgroundSound&) = delete;
    BackgroundSound& operator=(const BackgroundSound&) = delete;

    void startTone(double frequency, double startTime, double duration, double now) override;
    void startRefusalTone(double frequency, double startTime, double duration, double now) override;
    // Also keeps the tones started meanwhile from being handed on once it is open.
    void silence() override;
    // Whether the opening has finished, with an output or without.
    bool isOpen();

  private:
    struct Tone {
        double frequency;
        double startTime;
        double duration;
    };

    void openOutput(const Opener& open);

    Clock clock_;
    std::mutex mutex_;
    bool opened_ = false;
    std::unique_ptr<SoundOutput> output_;
    std::vector<Tone> waiting_;
    std::thread opener_; // last: it starts once everything else is ready
};

} // namespace orvex
