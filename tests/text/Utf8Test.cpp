/*
 * Checks decodeUtf8 on whole, cut-off and malformed sequences, then checks that appendUtf8 writes
 * what decodeUtf8 reads. The status separates input that more bytes could complete from input that
 * they cannot mend, and the length tells how many bytes the verdict covers.
 */
#include "text/Utf8.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using Status = Utf8Character::Status;

TEST(Utf8, DecodesTheFirstCharacterAndTellsHowLongItIs) {
    // Two overlong forms differ in length: C0 can start no valid sequence and is malformed by
    // itself, while E0 80 AF is taken as three bytes and then rejected.
    const struct {
        std::string_view bytes;
        Status status;
        char32_t value;
        std::size_t length;
    } cases[] = {
        {"A", Status::Complete, U'A', 1},
        {"\xC3\xA9t", Status::Complete, U'\u00E9', 2},
        {"\xE2\x96\x88", Status::Complete, U'\u2588', 3},
        {"\xF0\x9F\x98\x80", Status::Complete, U'\U0001F600', 4},
        {"\xF4\x8F\xBF\xBF", Status::Complete, U'\U0010FFFF', 4},
        // Cut short: more bytes may follow.
        {"\xE2\x96", Status::Incomplete, 0, 2},
        {"\xF0", Status::Incomplete, 0, 1},
        // A sequence broken off ends before the byte that breaks it.
        {"\xE2\x41", Status::Malformed, 0, 1},
        {"\xF0\x9F\x41", Status::Malformed, 0, 2},
        // Bytes that start nothing, overlong forms, surrogates, values beyond U+10FFFF.
        {"\x80", Status::Malformed, 0, 1},
        {"\xFF", Status::Malformed, 0, 1},
        {"\xC0\xAF", Status::Malformed, 0, 1},
        {"\xE0\x80\xAF", Status::Malformed, 0, 3},
        {"\xED\xA0\x80", Status::Malformed, 0, 3},
        {"\xF4\x90\x80\x80", Status::Malformed, 0, 4},
    };
    for (const auto& c : cases) {
        const Utf8Character read = decodeUtf8(c.bytes);
        EXPECT_EQ(read.status, c.status) << ::testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(read.length, c.length) << ::testing::PrintToString(std::string(c.bytes));
        // Without a complete character the value is left unchecked.
        if (c.status == Status::Complete) {
            EXPECT_EQ(read.value, c.value) << ::testing::PrintToString(std::string(c.bytes));
        }
    }
}

TEST(Utf8, WhatIsAppendedDecodesToTheSameCharacter) {
    // These lie at the edges where the encoded length changes: one byte up to U+007F, two up to
    // U+07FF, three up to U+FFFF, then four.
    for (const char32_t character :
         {U'\0', U'~', U'\u0080', U'\u07FF', U'\u0800', U'\uFFFD', U'\U00010000', U'\U0010FFFF'}) {
        std::string bytes;
        appendUtf8(bytes, character);
        const Utf8Character read = decodeUtf8(bytes);
        EXPECT_EQ(read.status, Status::Complete) << static_cast<unsigned>(character);
        EXPECT_EQ(read.value, character);
        EXPECT_EQ(read.length, bytes.size());
    }
}

} // namespace
} // namespace orvex
