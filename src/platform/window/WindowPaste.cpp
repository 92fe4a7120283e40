/*
 * Turns a whole pasted text into the keys it would take to type it, one decoded character at a
 * time, remembering only whether the last one was a carriage return.
 */
#include "platform/window/WindowPaste.h"

#include "text/CodePage437.h"
#include "text/Utf8.h"

#include <algorithm>

namespace orvex {

std::vector<Key> pastedKeys(std::string_view text) {
    std::vector<Key> keys;
    bool afterCarriageReturn = false;
    while (!text.empty()) {
        const Utf8Character character = decodeUtf8(text);
        // Takes at least one byte, so the loop ends whatever the decoder reports.
        text.remove_prefix(std::max<std::size_t>(character.length, 1));
        // Read before the next line overwrites the flag. CR LF LF gives Enter, nothing, Enter:
        // after the first LF the flag is false again.
        const bool lineFeedOfCrLf = afterCarriageReturn && character.value == U'\n';
        afterCarriageReturn = character.status == Utf8Character::Status::Complete && character.value == U'\r';
        if (character.status != Utf8Character::Status::Complete) {
            keys.push_back(Key{KeyKind::Unrepresentable, 0});
        } else if (lineFeedOfCrLf) {
            continue;
        } else if (character.value == U'\r' || character.value == U'\n') {
            keys.push_back(Key{KeyKind::Enter, 0});
        } else if (character.value == U'\t') {
            keys.push_back(Key::of('\t'));
        } else if (character.value == 0x03) {
            keys.push_back(Key{KeyKind::Break, 0});
        } else if (character.value < 0x20 || character.value == 0x7F) {
            keys.push_back(Key{KeyKind::Other, 0});
        } else {
            const auto byte = codePage437OfUnicode(character.value);
            keys.push_back(byte ? Key::of(*byte) : Key{KeyKind::Unrepresentable, 0});
        }
    }
    return keys;
}

} // namespace orvex
