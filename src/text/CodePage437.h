#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvex {

// The program keeps every text as code page 437 bytes, as the PC did. These
// are the only conversions to and from Unicode; the devices use them.
char32_t unicodeOfCodePage437(std::uint8_t byte);

// The byte that shows the given character, or nothing when code page 437 has
// no such character. Byte 0 is never returned for a character other than U+0000.
std::optional<std::uint8_t> codePage437OfUnicode(char32_t character);

// UTF-8 for a code page 437 byte, as its visible glyph (0x01 shows as a smiley).
std::string utf8OfCodePage437(std::uint8_t byte);

// Appends the UTF-8 bytes of one Unicode character.
void appendUtf8(std::string& out, char32_t character);

// UTF-8 text to code page 437; characters that the code page lacks become '?'.
std::string codePage437OfUtf8(std::string_view utf8);

} // namespace orvex
