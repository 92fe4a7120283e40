#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvex {

// The program's one UTF-8 codec: the devices, the font files and the file
// names meet Unicode through it.

// The character at the front of some UTF-8 bytes.
struct Utf8Character {
    enum class Status {
        Complete,   // `value` is the character, `length` its bytes
        Incomplete, // the bytes end inside a character that has been valid so far
        Malformed,  // `length` bytes (at least one) form no character
    };
    Status status = Status::Malformed;
    char32_t value = 0;
    std::size_t length = 0;
};

// Reads the character that `bytes` (not empty) begin with. Overlong forms,
// surrogates and values beyond U+10FFFF are malformed; a broken sequence
// ends before the first byte that cannot continue it.
Utf8Character decodeUtf8(std::string_view bytes);

// Appends the UTF-8 bytes of one Unicode character.
void appendUtf8(std::string& out, char32_t character);

} // namespace orvex
