/*
 * Checks the code page 437 mapping in both directions by table: from a typed character to its
 * byte, with std::nullopt where there is none, and from a byte to UTF-8 text.
 */
#include "text/CodePage437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace orvex {
namespace {

// Delete and the house U+2302 share byte 0x7F, so the byte alone does not tell which was typed.
TEST(CodePage437, TypedCharactersTakeTheirByteAndControlsMeanThemselves) {
    const struct {
        char32_t character;
        std::optional<std::uint8_t> byte;
    } cases[] = {
        {U'A', 0x41},
        {U'\u00e9', 0x82},
        {U'\u2591', 0xB0},
        {U'\u2302', 0x7F},
        {U'\u263a', 0x01},
        {0x1B, 0x1B},
        {0x0D, 0x0D},
        {0x7F, 0x7F}, // Delete, not a house
        {U'\u20ac', std::nullopt},
        {U'\u00c3', std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codePage437OfUnicode(c.character), c.byte)
            << "U+" << std::hex << static_cast<int>(c.character);
    }
}

TEST(CodePage437, EachByteShowsAsItsGlyphAndTheNulByteAsABlank) {
    const struct {
        std::uint8_t byte;
        const char* utf8;
    } cases[] = {
        {0x00, " "},      {0x01, "\u263a"}, {0x41, "A"},      {0x7F, "\u2302"},
        {0x82, "\u00e9"}, {0xDB, "\u2588"}, {0xFF, "\u00a0"},
    };
    for (const auto& c : cases) {
        // Cast to int, since a stream would write the byte as a character.
        EXPECT_EQ(utf8OfCodePage437(c.byte), c.utf8) << "byte " << static_cast<int>(c.byte);
    }
}

} // namespace
} // namespace orvex
