#pragma once

#include <cstdint>

namespace orvex {

enum class KeyKind {
    Character, // a printable key; `character` holds its code page 437 byte
    Enter,
    Backspace,
    Escape,
    Break,           // Ctrl+C, or the window being closed
    Unrepresentable, // a character that code page 437 does not have
    Other,           // keys without a meaning here: arrows, function keys
};

struct Key {
    KeyKind kind = KeyKind::Other;
    std::uint8_t character = 0;

    static Key of(std::uint8_t character) { return Key{KeyKind::Character, character}; }
    friend bool operator==(const Key&, const Key&) = default;
};

} // namespace orvex
