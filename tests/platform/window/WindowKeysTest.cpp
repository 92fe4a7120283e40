/*
 * Checks how meaningOf turns a single SDL event into keys for the program and an action for the
 * window. Small builders make the events by hand, so neither a window nor SDL's event queue takes
 * part. A table pairs each event with both expected results, and one parameterised test compares
 * the two, so a case that expects no keys also proves that none slip through.
 */
#include "platform/window/WindowKeys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace orvex {
namespace {

SDL_Event textInput(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The count leaves the array's last byte alone, and strncpy fills what a shorter text leaves
    // of the count with zeros, which ends the string. A text longer than the count would be cut,
    // possibly in the middle of a UTF-8 character.
    std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    return event;
}

// The modifiers tell the left key from the right, as KMOD_LCTRL and KMOD_RCTRL do, so a case for
// one side does not cover the other.
SDL_Event keyPress(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    return event;
}

// For events whose type alone decides the expected result.
SDL_Event ofType(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

SDL_Event mouseButton(Uint8 button) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = button;
    event.button.state = SDL_PRESSED;
    return event;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

const Key enter{KeyKind::Enter, 0};
const Key backspace{KeyKind::Backspace, 0};
const Key escape{KeyKind::Escape, 0};
const Key breakKey{KeyKind::Break, 0};
// Expected for pressed keys such as the arrows and F1, while the next constant is for typed text
// that has no byte in code page 437.
const Key other{KeyKind::Other, 0};
const Key unrepresentable{KeyKind::Unrepresentable, 0};

struct EventCase {
    std::string name;
    SDL_Event event;
    std::vector<Key> keys;
    // Cases that expect no window action leave this out and are still checked for it.
    EventMeaning::Window window = EventMeaning::Window::Nothing;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EventCase. It names the case in messages instead of dumping its bytes.
void PrintTo(const EventCase& c, std::ostream* out) {
    *out << c.name;
}

class EventToKeys : public ::testing::TestWithParam<EventCase> {};

TEST_P(EventToKeys, GivesTheProgramsKeys) {
    const EventMeaning meaning = meaningOf(GetParam().event);
    EXPECT_EQ(meaning.keys, GetParam().keys);
    EXPECT_EQ(meaning.window, GetParam().window);
}

// The case names become test names unchanged, so they must be unique and free of blanks and
// punctuation. Keys are counted by character, not by byte: the four bytes of "n\xC3\xB1o" give
// three keys, and the euro sign's three bytes give one. Modifiers can change the result entirely:
// Return alone is Enter, but with Alt it gives no key and toggles full screen.
INSTANTIATE_TEST_SUITE_P(
    WindowKeys, EventToKeys,
    ::testing::Values(
        EventCase{"Letter", textInput("a"), {Key::of('a')}},
        EventCase{"CapitalAndDigit", textInput("Z7"), {Key::of('Z'), Key::of('7')}},
        EventCase{"Blank", textInput(" "), {Key::of(' ')}},
        // Accented letters become their code page 437 bytes.
        EventCase{"EWithAcute", textInput("\xC3\xA9"), {Key::of(0x82)}},
        EventCase{"UUmlautCapital", textInput("\xC3\x9C"), {Key::of(0x9A)}},
        EventCase{"SharpS", textInput("\xC3\x9F"), {Key::of(0xE1)}},
        EventCase{"Pound", textInput("\xC2\xA3"), {Key::of(0x9C)}},
        EventCase{"MixedText", textInput("n\xC3\xB1o"), {Key::of('n'), Key::of(0xA4), Key::of('o')}},
        EventCase{"EuroSignHasNoByte", textInput("\xE2\x82\xAC"), {unrepresentable}},
        EventCase{"EmojiHasNoByte", textInput("\xF0\x9F\x98\x80"), {unrepresentable}},
        EventCase{"BrokenUtf8", textInput("\xC3"), {unrepresentable}},
        EventCase{"Return", keyPress(SDLK_RETURN), {enter}},
        EventCase{"KeypadEnter", keyPress(SDLK_KP_ENTER), {enter}},
        EventCase{"Backspace", keyPress(SDLK_BACKSPACE), {backspace}},
        EventCase{"Escape", keyPress(SDLK_ESCAPE), {escape}},
        EventCase{"Tab", keyPress(SDLK_TAB), {Key::of('\t')}},
        EventCase{"CtrlC", keyPress(SDLK_c, KMOD_LCTRL), {breakKey}},
        EventCase{"RightCtrlC", keyPress(SDLK_c, KMOD_RCTRL), {breakKey}},
        EventCase{"CtrlBreak", keyPress(SDLK_PAUSE, KMOD_LCTRL), {breakKey}},
        EventCase{"WindowClosed", ofType(SDL_QUIT), {breakKey}},
        // A letter's key press brings nothing: its character comes as text input.
        EventCase{"LetterKeyPress", keyPress(SDLK_c), {}},
        EventCase{"ShiftAlone", keyPress(SDLK_LSHIFT, KMOD_LSHIFT), {}},
        EventCase{"KeypadDigitKeyPress", keyPress(SDLK_KP_5), {}},
        EventCase{"ArrowKey", keyPress(SDLK_LEFT), {other}},
        EventCase{"FunctionKey", keyPress(SDLK_F1), {other}},
        EventCase{"AltEnter", keyPress(SDLK_RETURN, KMOD_LALT), {}, EventMeaning::Window::ToggleFullScreen},
        EventCase{"Exposed", windowEvent(SDL_WINDOWEVENT_EXPOSED), {}, EventMeaning::Window::Redraw},
        EventCase{"Resized", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), {}, EventMeaning::Window::Redraw},
        EventCase{"MouseMotion", ofType(SDL_MOUSEMOTION), {}},
        EventCase{"CtrlShiftV",
                  keyPress(SDLK_v, KMOD_LCTRL | KMOD_LSHIFT),
                  {},
                  EventMeaning::Window::PasteClipboard},
        EventCase{"CtrlV", keyPress(SDLK_v, KMOD_LCTRL), {}},
        EventCase{"MiddleButton", mouseButton(SDL_BUTTON_MIDDLE), {}, EventMeaning::Window::PasteSelection},
        EventCase{"LeftButton", mouseButton(SDL_BUTTON_LEFT), {}}),
    [](const ::testing::TestParamInfo<EventCase>& testCase) { return testCase.param.name; });

} // namespace
} // namespace orvex
