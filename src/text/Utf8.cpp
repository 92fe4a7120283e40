/*
 * Converts between UTF-8 bytes and single characters. Decoding takes the length from the lead
 * byte, gathers six bits from each following byte and checks the finished value; encoding picks
 * the length from the value's size.
 */
#include "text/Utf8.h"

namespace orvex {

Utf8Character decodeUtf8(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) {
        return {Utf8Character::Status::Complete, lead, 1};
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    // C0 and C1 are left out because they could only spell values below 0x80 in two bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        smallest = 0x10000;
    } else {
        return {Utf8Character::Status::Malformed, 0, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= bytes.size()) {
            return {Utf8Character::Status::Incomplete, 0, bytes.size()};
        }
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0u) != 0x80u) {
            // The offending byte is not counted, so it can start the next character: E2 41 gives
            // length 1, and 41 is then read as "A".
            return {Utf8Character::Status::Malformed, 0, i};
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    // Only the whole value shows these errors: E0 80 80 adds up to 0, below the 0x800 that three
    // bytes must reach.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return {Utf8Character::Status::Malformed, 0, length};
    }
    return {Utf8Character::Status::Complete, value, length};
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+0398 becomes CE 98: 0x398 >> 6 is 0x0E, and its low six bits are 0x18.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace orvex
