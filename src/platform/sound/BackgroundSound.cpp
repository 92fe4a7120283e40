/*
 * One mutex covers the flag, the output and the queue, so a tone is either queued before the
 * opener thread empties the queue or goes straight to the output afterwards. The handover in
 * openOutput happens under that same lock, which keeps later tones behind the waiting ones.
 */
#include "platform/sound/BackgroundSound.h"

namespace orvex {

BackgroundSound::BackgroundSound(Opener open, Clock clock)
    : clock_(std::move(clock)), opener_([this, open = std::move(open)] { openOutput(open); }) {}

BackgroundSound::~BackgroundSound() {
    opener_.join();
}

void BackgroundSound::openOutput(const Opener& open) {
    std::unique_ptr<SoundOutput> output;
    try {
        // Runs without the lock, so that startTone can queue its tone and return while the opening
        // goes on.
        output = open();
    } catch (...) {
        output = nullptr; // no sound is the answer to a sound system that fails
    }
    const std::lock_guard lock(mutex_);
    output_ = std::move(output);
    // Set even when no output came, as this is what ends the queueing.
    opened_ = true;
    if (output_) {
        for (const Tone& tone : waiting_) {
            // The clock is read anew for each tone, since time has passed while it waited.
            output_->startTone(tone.frequency, tone.startTime, tone.duration, clock_());
        }
    }
    waiting_.clear();
}

void BackgroundSound::startTone(double frequency, double startTime, double duration, double now) {
    const std::lock_guard lock(mutex_);
    if (!opened_) {
        waiting_.push_back(Tone{frequency, startTime, duration});
    } else if (output_) {
        output_->startTone(frequency, startTime, duration, now);
    }
}

void BackgroundSound::startRefusalTone(double frequency, double startTime, double duration, double now) {
    const std::lock_guard lock(mutex_);
    if (!opened_) {
        waiting_.push_back(Tone{frequency, startTime, duration});
    } else if (output_) {
        output_->startRefusalTone(frequency, startTime, duration, now);
    }
}

void BackgroundSound::silence() {
    const std::lock_guard lock(mutex_);
    waiting_.clear();
    if (output_) {
        output_->silence();
    }
}

bool BackgroundSound::isOpen() {
    const std::lock_guard lock(mutex_);
    return opened_;
}

} // namespace orvex
