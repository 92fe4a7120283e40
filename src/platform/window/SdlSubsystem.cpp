#include "platform/window/SdlSubsystem.h"

#include <SDL.h>

namespace orvex {

SdlSubsystem::SdlSubsystem(std::uint32_t flags) : flags_(flags) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ready_ = SDL_InitSubSystem(flags_) == 0;
}

SdlSubsystem::~SdlSubsystem() {
    if (ready_) {
        SDL_QuitSubSystem(flags_);
    }
}

} // namespace orvex
