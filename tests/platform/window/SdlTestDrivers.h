#pragma once

#include <cstdlib>

namespace orvex::testing {

// SDL's drivers that need neither a display nor a sound card.
inline void useHeadlessSdl() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Software drawing straight into the offscreen window: no GL library is loaded.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
}

} // namespace orvex::testing
