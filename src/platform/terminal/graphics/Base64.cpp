/*
 * Encodes bytes three at a time as four digits of six bits each, padding a short last group with
 * '='.
 */
#include "platform/terminal/graphics/Base64.h"

#include <algorithm>
#include <cstdint>

namespace orvex {

std::string base64(std::string_view bytes) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j) {
            group = (group << 8) | (j < count ? static_cast<unsigned char>(bytes[i + j]) : 0u);
        }
        // A group of count bytes gives count + 1 digits: a single 'M' (0x4D) yields digits 19 and
        // 16, hence "TQ==".
        for (std::size_t j = 0; j < 4; ++j) {
            out += j <= count ? digits[(group >> (18 - 6 * j)) & 0x3F] : '=';
        }
    }
    return out;
}

} // namespace orvex
