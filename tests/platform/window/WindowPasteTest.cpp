/*
 * Checks the translation of pasted text into the keys that typing it would give, with a table of
 * texts and the key lists expected from pastedKeys.
 */
#include "platform/window/WindowPaste.h"

#include <gtest/gtest.h>

#include <string>

namespace orvex {
namespace {

const Key enter{KeyKind::Enter, 0};
const Key breakKey{KeyKind::Break, 0};
const Key other{KeyKind::Other, 0};
const Key refused{KeyKind::Unrepresentable, 0};

// CR LF counts as one Enter, but two CRs as two, so a CR must be joined only with an LF right
// behind it. The Ctrl+C text is written as two literals because "\x03b" would be read as one hex
// escape.
TEST(WindowPaste, TypesTheTextAsABracketedPasteDoes) {
    const struct {
        const char* what;
        std::string text;
        std::vector<Key> keys;
    } cases[] = {
        {"letters", "Kim", {Key::of('K'), Key::of('i'), Key::of('m')}},
        {"lines ended by CR LF, LF and CR",
         "a\r\nb\nc\rd",
         {Key::of('a'), enter, Key::of('b'), enter, Key::of('c'), enter, Key::of('d')}},
        {"an empty line between", "a\n\nb", {Key::of('a'), enter, enter, Key::of('b')}},
        {"two CRs", "\r\r", {enter, enter}},
        {"a tab", "1\t2", {Key::of('1'), Key::of('\t'), Key::of('2')}},
        {"code page 437 letters", "\xC3\xA9\xC3\x9F", {Key::of(0x82), Key::of(0xE1)}},
        {"characters it lacks", "\xE2\x82\xAC\xF0\x9F\x98\x80x", {refused, refused, Key::of('x')}},
        {"broken UTF-8", "\xC3", {refused}},
        {"Ctrl+C",
         "a\x03"
         "b",
         {Key::of('a'), breakKey, Key::of('b')}},
        {"other control characters", "\x1b\x7f", {other, other}},
        {"nothing", "", {}},
    };
    // The description is printed on failure, as the loop gives the cases no test names.
    for (const auto& c : cases) {
        EXPECT_EQ(pastedKeys(c.text), c.keys) << c.what;
    }
}

} // namespace
} // namespace orvex
