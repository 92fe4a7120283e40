#pragma once

#include "console/Key.h"

#include <SDL.h>

#include <vector>

namespace orvex {

// What one SDL event means to the program: the keys it types, and what it
// asks of the window itself.
struct EventMeaning {
    // PasteClipboard: Ctrl+Shift+V; PasteSelection: the middle button (the
    // selection, or the clipboard when nothing is selected).
    enum class Window { Nothing, ToggleFullScreen, Redraw, PasteClipboard, PasteSelection };
    std::vector<Key> keys;
    Window window = Window::Nothing;
};

// Printable characters come as text input (so keyboard layouts and dead keys
// work) and become their code page 437 byte; the editing keys come as key
// presses. Ctrl+C and closing the window are a Break, Alt+Enter switches
// between window and full screen.
EventMeaning meaningOf(const SDL_Event& event);

} // namespace orvex
