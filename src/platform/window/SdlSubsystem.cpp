/*
 * Keeps an SDL subsystem running between a constructor and its destructor, and tells whether the
 * video driver in use is an invisible one that nobody asked for by name.
 */
#include "platform/window/SdlSubsystem.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace orvex {

SdlSubsystem::SdlSubsystem(std::uint32_t flags) : flags_(flags) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ready_ = SDL_InitSubSystem(flags_) == 0;
}

SdlSubsystem::~SdlSubsystem() {
    if (ready_) {
        // SDL counts initialisations, so only one that succeeded may be undone.
        SDL_QuitSubSystem(flags_);
    }
}

namespace {

bool sameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

bool invisibleDriverNotAskedFor(std::string_view current, std::string_view asked) {
    constexpr std::array<std::string_view, 3> invisible = {"offscreen", "dummy", "evdev"};
    if (std::ranges::none_of(invisible, [&](std::string_view name) { return sameName(name, current); })) {
        return false;
    }
    while (!asked.empty()) {
        // With `dummy,x11` the first pass compares `dummy`, the second `x11`, and the last name
        // empties the list.
        const std::size_t comma = asked.find(',');
        if (sameName(asked.substr(0, comma), current)) {
            return false;
        }
        asked.remove_prefix(comma == std::string_view::npos ? asked.size() : comma + 1);
    }
    return true;
}

} // namespace orvex
