#include "platform/sound/AlsaSound.h"

#include "platform/sound/AlsaLibrary.h"
#include "platform/sound/QuietStandardError.h"
#include "platform/sound/ToneGenerator.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace orvex {

namespace {

constexpr unsigned sampleRate = 48000;
// What the device holds ahead of what is heard: long enough that a sound
// server's stream does not run dry while the writing thread waits its turn on
// a busy machine, short enough that the tones go with the screen.
constexpr unsigned bufferMicroseconds = 40000;
// How much later than the device's own delay a new sequence of tones is
// placed: the next tone of a sequence is handed over when the one before it
// ends on the program's clock, a little late under load, and it must still
// find the end of its predecessor not yet written, or a gap would open.
constexpr unsigned sequenceLeadSamples = sampleRate * 25 / 1000;
// How long the stream goes on in silence after the last tone, so that a cue
// followed closely by another does not restart it: a sound server's stream
// that starts anew takes a while to settle on its timing.
constexpr std::int64_t lingerSamples = sampleRate;
// How long a speaker's cone takes to leave its rest and to come back to it.
constexpr int coneSamples = sampleRate / 1000;

class AlsaSound final : public SoundOutput {
  public:
    AlsaSound(std::unique_ptr<AlsaLibrary> library, AlsaPcm* pcm, unsigned long buffer, unsigned long period,
              SoundClock clock, SpeakerVoice voice)
        : library_(std::move(library)), pcm_(pcm), block_(period), clock_(clock),
          // A tone started now is still ahead of everything the device holds and of the next block.
          generator_(static_cast<int>(sampleRate), static_cast<int>(buffer + period + sequenceLeadSamples)),
          writer_([this] { write(); }) {
        if (voice == SpeakerVoice::PcSpeaker) {
            const std::lock_guard lock(mutex_);
            generator_.modelSpeaker(coneSamples);
        }
    }

    ~AlsaSound() override {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        writer_.join();
        library_->pcmDrop(pcm_);
        library_->pcmClose(pcm_);
    }

    AlsaSound(const AlsaSound&) = delete;
    AlsaSound& operator=(const AlsaSound&) = delete;

    void startTone(double frequency, double startTime, double duration, double now) override {
        {
            const std::lock_guard lock(mutex_);
            generator_.addTone(frequency, startTime, duration, now);
        }
        wake_.notify_one();
    }

    void silence() override {
        const std::lock_guard lock(mutex_);
        generator_.silence(); // what the device already holds plays out: a few milliseconds
    }

  private:
    // Sleeps until there is a tone, then writes one continuous stream (the
    // tones and the silences between them), so that the device's clock sets
    // every duration and gap. Once nothing has sounded for a while, lets the
    // stream play out, stops the device and sleeps again.
    void write() {
        std::vector<float> samples(block_);
        std::vector<std::int16_t> frames(block_);
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stop_ || generator_.busy(); });
            if (stop_) {
                return;
            }
            library_->pcmPrepare(pcm_);
            std::int64_t quietSince = generator_.position();
            while (!stop_ && (generator_.busy() || generator_.position() - quietSince < lingerSamples)) {
                long delay = 0;
                if (library_->pcmDelay(pcm_, &delay) < 0) {
                    delay = 0;
                }
                generator_.render(samples, clock_(), delay);
                if (generator_.busy()) {
                    quietSince = generator_.position();
                }
                lock.unlock();
                std::transform(samples.begin(), samples.end(), frames.begin(),
                               [](float sample) { return static_cast<std::int16_t>(sample * 32767.0f); });
                play(frames);
                lock.lock();
            }
            lock.unlock();
            library_->pcmDrain(pcm_);
            lock.lock();
            generator_.outputStopped();
        }
    }

    void play(const std::vector<std::int16_t>& frames) {
        std::size_t done = 0;
        while (done < frames.size()) {
            const long written = library_->pcmWritei(pcm_, frames.data() + done, frames.size() - done);
            if (written >= 0) {
                done += static_cast<std::size_t>(written);
            } else if (library_->pcmRecover(pcm_, static_cast<int>(written), 1) < 0) {
                return; // the device is gone: this block is lost, the next tries again
            }
        }
    }

    std::unique_ptr<AlsaLibrary> library_;
    AlsaPcm* pcm_;
    std::size_t block_;
    SoundClock clock_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    ToneGenerator generator_;
    std::thread writer_; // last: it starts once everything else is ready
};

} // namespace

std::unique_ptr<SoundOutput> openAlsaSound(SoundClock clock, SpeakerVoice voice) {
    const QuietStandardError quiet;
    auto library = AlsaLibrary::open();
    if (!library) {
        return nullptr;
    }
    AlsaPcm* pcm = nullptr;
    // Not blocking while it opens, so a device that another program holds is no wait.
    if (library->pcmOpen(&pcm, "default", AlsaLibrary::playback, AlsaLibrary::nonBlocking) < 0) {
        return nullptr;
    }
    AlsaLibrary::keepServerClientLoaded();
    unsigned long buffer = 0;
    unsigned long period = 0;
    if (library->pcmNonblock(pcm, 0) < 0 ||
        library->pcmSetParams(pcm, AlsaLibrary::signed16Little, AlsaLibrary::readWriteInterleaved, 1,
                              sampleRate, 1, bufferMicroseconds) < 0 ||
        library->pcmGetParams(pcm, &buffer, &period) < 0 || period == 0) {
        library->pcmClose(pcm);
        return nullptr;
    }
    return std::make_unique<AlsaSound>(std::move(library), pcm, buffer, period, clock, voice);
}

} // namespace orvex
