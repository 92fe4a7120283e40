#include "platform/sound/AlsaLibrary.h"

#include <dlfcn.h>

namespace orvex {

namespace {

// The library reports its failures on standard error, which in a terminal
// would write over the screen; silence is the program's answer to no sound.
void quiet(const char*, int, const char*, int, const char*, ...) {}

template <typename Function> bool find(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

} // namespace

std::unique_ptr<AlsaLibrary> AlsaLibrary::open() {
    void* handle = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return nullptr;
    }
    std::unique_ptr<AlsaLibrary> library(new AlsaLibrary(handle));
    if (!library->resolve()) {
        return nullptr;
    }
    return library;
}

bool AlsaLibrary::resolve() {
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    int (*setErrorHandler)(ErrorHandler) = nullptr;
    const bool found =
        find(handle_, "snd_pcm_open", pcmOpen) && find(handle_, "snd_pcm_nonblock", pcmNonblock) &&
        find(handle_, "snd_pcm_set_params", pcmSetParams) &&
        find(handle_, "snd_pcm_get_params", pcmGetParams) && find(handle_, "snd_pcm_writei", pcmWritei) &&
        find(handle_, "snd_pcm_delay", pcmDelay) && find(handle_, "snd_pcm_prepare", pcmPrepare) &&
        find(handle_, "snd_pcm_drain", pcmDrain) && find(handle_, "snd_pcm_drop", pcmDrop) &&
        find(handle_, "snd_pcm_recover", pcmRecover) && find(handle_, "snd_pcm_close", pcmClose) &&
        find(handle_, "snd_config_update_free_global", freeConfiguration_) &&
        find(handle_, "snd_lib_error_set_handler", setErrorHandler);
    if (found) {
        setErrorHandler(&quiet);
    }
    return found;
}

void AlsaLibrary::keepServerClientLoaded() {
    // PipeWire's client library sets up state of its own once in a process, and
    // ALSA's pipewire plug-in never gives it back: unloaded with the plug-in, that
    // state would be left behind as leaked memory. So it stays, as PulseAudio's
    // client libraries do by their own choice (linked never to be unloaded).
    // Not loaded (the device is not PipeWire's), nothing is done.
    if (void* pipewire = dlopen("libpipewire-0.3.so.0", RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) {
        dlclose(pipewire);
    }
}

AlsaLibrary::~AlsaLibrary() {
    // The configuration it read stays cached in the library until freed.
    if (freeConfiguration_ != nullptr) {
        freeConfiguration_();
    }
    dlclose(handle_);
}

} // namespace orvex
