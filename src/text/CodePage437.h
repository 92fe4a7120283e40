#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvex {

// The program keeps every text as code page 437 bytes, as the PC did; these
// turn them into Unicode and back (UTF-8 itself is text/Utf8.h).
char32_t unicodeOfCodePage437(std::uint8_t byte);

// The byte that shows the given character, or nothing when code page 437 has
// no such character. Byte 0 is never returned for a character other than U+0000.
std::optional<std::uint8_t> codePage437OfUnicode(char32_t character);

// UTF-8 for a code page 437 byte, as its visible glyph (0x01 shows as a smiley).
std::string utf8OfCodePage437(std::uint8_t byte);

// UTF-8 text to code page 437; characters that the code page lacks, and
// each broken sequence, become '?'.
std::string codePage437OfUtf8(std::string_view utf8);

} // namespace orvex
