/*
 * Plays tones through an SDL audio device. openSdlSound opens the device with stderr silenced and
 * returns null when there is no sound. From then on SDL calls fill on its own thread to get
 * samples from the tone generator, while startTone and silence change that generator from the
 * caller's side. The device lock keeps the two apart.
 */
#include "platform/window/SdlSound.h"

#include "platform/sound/ToneGenerator.h"
#include "platform/window/SdlSubsystem.h"

#include <SDL.h>

#include <fcntl.h>
#include <optional>
#include <span>
#include <unistd.h>

namespace orvex {

namespace {

constexpr int preferredRate = 48000;
constexpr int preferredBufferSamples = 512;

// Sound libraries tell stderr about missing sound cards; in a terminal that
// would write over the screen. Silence is the program's answer to no sound.
class QuietStandardError {
  public:
    // Keeps a copy of stderr to restore. The redirection holds for the whole process, not just for
    // this thread.
    QuietStandardError() : saved_(dup(STDERR_FILENO)) {
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Without a saved copy there would be no way back, so stderr is then left alone.
        if (saved_ >= 0 && null >= 0) {
            dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            close(null);
        }
    }
    ~QuietStandardError() {
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int saved_;
};

class SdlSound final : public SoundOutput {
  public:
    SdlSound() : audio_(SDL_INIT_AUDIO) {}

    ~SdlSound() override {
        // Closing the device stops the callback before the generator it uses is destroyed.
        if (device_ != 0) {
            SDL_CloseAudioDevice(device_);
        }
    }

    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    bool open() {
        if (!audio_.ready()) {
            return false;
        }
        SDL_AudioSpec wanted{};
        wanted.freq = preferredRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 1;
        wanted.samples = preferredBufferSamples;
        wanted.callback = &SdlSound::fill;
        wanted.userdata = this;
        SDL_AudioSpec obtained{};
        // Only the rate may differ from what was asked; SDL converts the rest, so fill can count
        // on mono floats.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device_ == 0 || obtained.freq <= 0) {
            return false;
        }
        // One buffer plays while the next is filled: a tone placed this far
        // ahead of the samples already handed out starts on time.
        generator_.emplace(obtained.freq, 2 * static_cast<int>(obtained.samples));
        // The device opens paused and starts here, once the generator exists. With 512 samples at
        // 48000 Hz the lead is 1024 samples, about 21 ms.
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    // Needs a successful open, as the generator is used unchecked; openSdlSound hands out no other
    // object.
    void startTone(double frequency, double startTime, double duration, double now) override {
        SDL_LockAudioDevice(device_);
        generator_->addTone(frequency, startTime, duration, now);
        SDL_UnlockAudioDevice(device_);
    }

    void silence() override {
        SDL_LockAudioDevice(device_);
        generator_->silence();
        SDL_UnlockAudioDevice(device_);
    }

  private:
    static void SDLCALL fill(void* self, Uint8* stream, int length) {
        auto& sound = *static_cast<SdlSound*>(self);
        // SDL gives the length in bytes: 2048 are 512 samples.
        const auto count = static_cast<std::size_t>(length) / sizeof(float);
        std::span<float> samples(reinterpret_cast<float*>(stream), count);
        if (sound.generator_) {
            sound.generator_->render(samples);
        } else {
            // SDL plays whatever the buffer holds, so it must be filled even without a generator.
            std::fill(samples.begin(), samples.end(), 0.0f);
        }
    }

    // Declared first and so destroyed last, after the device is closed.
    SdlSubsystem audio_;
    SDL_AudioDeviceID device_ = 0;
    std::optional<ToneGenerator> generator_;
};

} // namespace

std::unique_ptr<SoundOutput> openSdlSound() {
    // Declared before the sound, so a failed attempt is also torn down before stderr returns.
    const QuietStandardError quiet;
    auto sound = std::make_unique<SdlSound>();
    if (!sound->open()) {
        return nullptr;
    }
    return sound;
}

} // namespace orvex
