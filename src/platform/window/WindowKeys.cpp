/*
 * Translates one SDL event at a time into keys and a request to the window, and leaves acting on
 * them to the caller. A printable character arrives as text input and is turned from UTF-8 into a
 * code page 437 byte. A key press adds a key only when it stands for no printable character, or
 * the same keystroke would count twice.
 */
#include "platform/window/WindowKeys.h"

#include "text/CodePage437.h"
#include "text/Utf8.h"

#include <string_view>

namespace orvex {

namespace {

void addText(std::string_view text, std::vector<Key>& keys) {
    while (!text.empty()) {
        const Utf8Character character = decodeUtf8(text);
        text.remove_prefix(character.length);
        if (character.status != Utf8Character::Status::Complete) {
            keys.push_back(Key{KeyKind::Unrepresentable, 0});
        } else if (character.value >= 0x20 && character.value != 0x7F) {
            // An é (U+00E9) becomes byte 0x82; a euro sign has no byte in the page and becomes
            // Unrepresentable.
            const auto byte = codePage437OfUnicode(character.value);
            keys.push_back(byte ? Key::of(*byte) : Key{KeyKind::Unrepresentable, 0});
        }
    }
}

// These keys carry SDLK_SCANCODE_MASK too, so without this test pressing Shift alone would type an
// Other key.
bool isModifier(SDL_Keycode key) {
    switch (key) {
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK:
        return true;
    default:
        return false;
    }
}

// Keypad keys type their character through text input when Num Lock is on.
bool isKeypadCharacter(SDL_Keycode key) {
    // The range also takes in SDLK_KP_ENTER, which addKeyPress() has dealt with before it asks.
    return key >= SDLK_KP_DIVIDE && key <= SDLK_KP_PERIOD;
}

void addKeyPress(const SDL_KeyboardEvent& press, EventMeaning& meaning) {
    const SDL_Keycode key = press.keysym.sym;
    const auto modifiers = press.keysym.mod;
    const bool control = (modifiers & KMOD_CTRL) != 0;
    const bool alt = (modifiers & KMOD_ALT) != 0;
    // The first branch that fits wins, so the general case stands last. Enter with Ctrl held is
    // still Enter, and Ctrl+Shift+C is a Break like Ctrl+C.
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        if (alt) {
            meaning.window = EventMeaning::Window::ToggleFullScreen;
        } else {
            meaning.keys.push_back(Key{KeyKind::Enter, 0});
        }
    } else if (control && (modifiers & KMOD_SHIFT) != 0 && key == SDLK_v) {
        meaning.window = EventMeaning::Window::PasteClipboard;
    } else if (control && (key == SDLK_c || key == SDLK_PAUSE)) {
        meaning.keys.push_back(Key{KeyKind::Break, 0});
    } else if (key == SDLK_BACKSPACE) {
        meaning.keys.push_back(Key{KeyKind::Backspace, 0});
    } else if (key == SDLK_ESCAPE) {
        meaning.keys.push_back(Key{KeyKind::Escape, 0});
    } else if (key == SDLK_TAB && !control && !alt) {
        meaning.keys.push_back(Key::of('\t'));
    } else if ((key & SDLK_SCANCODE_MASK) != 0 && !isModifier(key) && !isKeypadCharacter(key)) {
        // SDL sets the mask bit on key codes made from scancodes, such as the arrows and F1.
        // Letters lack it and add nothing here; Pause without Ctrl has it and becomes Other.
        meaning.keys.push_back(Key{KeyKind::Other, 0});
    }
}

} // namespace

EventMeaning meaningOf(const SDL_Event& event) {
    EventMeaning meaning;
    switch (event.type) {
    case SDL_QUIT:
        meaning.keys.push_back(Key{KeyKind::Break, 0});
        break;
    case SDL_TEXTINPUT:
        addText(event.text.text, meaning.keys);
        break;
    case SDL_KEYDOWN:
        addKeyPress(event.key, meaning);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_MIDDLE) {
            meaning.window = EventMeaning::Window::PasteSelection;
        }
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            // A new size leaves the old surface unusable, and the redraw fetches a fresh one.
            meaning.window = EventMeaning::Window::Redraw;
            break;
        default:
            break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        meaning.window = EventMeaning::Window::Redraw;
        break;
    default:
        break;
    }
    return meaning;
}

} // namespace orvex
