#pragma once

#include <memory>

namespace orvex {

struct AlsaPcm; // the library's snd_pcm_t

// The system's sound library (ALSA's libasound, through which PulseAudio and
// PipeWire are reached as well), opened at run time, so that a run without
// sound never loads it, and closed with this object, so that nothing stays
// loaded when no sound device opens. The few calls the program makes.
class AlsaLibrary {
  public:
    // Nothing when the library is not installed or lacks a call.
    static std::unique_ptr<AlsaLibrary> open();
    ~AlsaLibrary();
    // Once a device has opened: keeps loaded, to the end of the run, the sound
    // server's client library that the device brought in and that cannot be
    // unloaded cleanly.
    static void keepServerClientLoaded();
    AlsaLibrary(const AlsaLibrary&) = delete;
    AlsaLibrary& operator=(const AlsaLibrary&) = delete;

    // The library's own names and values.
    static constexpr int playback = 0;             // SND_PCM_STREAM_PLAYBACK
    static constexpr int nonBlocking = 1;          // SND_PCM_NONBLOCK
    static constexpr int signed16Little = 2;       // SND_PCM_FORMAT_S16_LE
    static constexpr int readWriteInterleaved = 3; // SND_PCM_ACCESS_RW_INTERLEAVED

    int (*pcmOpen)(AlsaPcm** pcm, const char* name, int stream, int mode) = nullptr;
    int (*pcmNonblock)(AlsaPcm* pcm, int nonblock) = nullptr;
    int (*pcmSetParams)(AlsaPcm* pcm, int format, int access, unsigned channels, unsigned rate,
                        int softResample, unsigned latencyMicroseconds) = nullptr;
    int (*pcmGetParams)(AlsaPcm* pcm, unsigned long* bufferSize, unsigned long* periodSize) = nullptr;
    long (*pcmWritei)(AlsaPcm* pcm, const void* buffer, unsigned long frames) = nullptr;
    int (*pcmDelay)(AlsaPcm* pcm, long* delay) = nullptr;
    int (*pcmPrepare)(AlsaPcm* pcm) = nullptr;
    int (*pcmDrain)(AlsaPcm* pcm) = nullptr;
    int (*pcmDrop)(AlsaPcm* pcm) = nullptr;
    int (*pcmRecover)(AlsaPcm* pcm, int error, int silent) = nullptr;
    int (*pcmClose)(AlsaPcm* pcm) = nullptr;

  private:
    explicit AlsaLibrary(void* handle) : handle_(handle) {}
    bool resolve();

    void* handle_;
    int (*freeConfiguration_)() = nullptr;
};

} // namespace orvex
