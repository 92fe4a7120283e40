/*
 * Writes a PNG in memory, relying on zlib for compression and checksums. Colours in use are first
 * renumbered without gaps, then the rows are written in the new numbers and compressed, and the
 * pieces are wrapped as chunks. The palette chunk has to stand before the image data.
 */
#include "platform/terminal/graphics/PngEncoder.h"

#include <array>
#include <zlib.h>

namespace orvex {
namespace {

// Highest byte first, as PNG wants: 640 becomes 00 00 02 80.
void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

// The length counts the data alone, while the checksum covers the type and the data.
void appendChunk(std::string& out, const char* type, const std::string& data) {
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    const auto* bytes = reinterpret_cast<const Bytef*>(typed.data());
    appendBigEndian(out, static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(typed.size()))));
}

// The buffer starts at zlib's worst-case size; compress2 puts the real length in size, and the
// string is cut to that.
std::string compressed(const std::string& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    // Level 6 packs a frame's long runs as tight as 9 does, in a third of the time.
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 6);
    out.resize(size);
    return out;
}

} // namespace

std::string encodePng(const IndexedImage& image) {
    std::array<bool, 256> used{};
    for (const std::uint8_t colour : image.indices) {
        used[colour] = true;
    }
    std::array<std::uint8_t, 256> entry{};
    std::string palette;
    for (std::size_t colour = 0; colour < used.size(); ++colour) {
        if (used[colour]) {
            // Taken before the three bytes are added, so it is the position of this colour: if
            // only 3 and 200 are used, they become 0 and 1. Even 256 colours end at 255 and fit a
            // byte.
            entry[colour] = static_cast<std::uint8_t>(palette.size() / 3);
            palette += static_cast<char>(image.palette[colour].red);
            palette += static_cast<char>(image.palette[colour].green);
            palette += static_cast<char>(image.palette[colour].blue);
        }
    }

    // Each row: filter type 0 (none), then its palette entries.
    std::string rows;
    // The extra one per row is the filter byte.
    rows.reserve(static_cast<std::size_t>(image.height) * (static_cast<std::size_t>(image.width) + 1));
    for (int y = 0; y < image.height; ++y) {
        rows += '\0';
        for (int x = 0; x < image.width; ++x) {
            rows += static_cast<char>(entry[image.at(x, y)]);
        }
    }

    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(image.width));
    appendBigEndian(header, static_cast<std::uint32_t>(image.height));
    // Built from a character list because a plain string literal would end at its first zero byte.
    header += std::string{'\x08', '\x03', '\0', '\0', '\0'}; // 8 bits, palette, deflate, no interlace

    std::string out = "\x89PNG\r\n\x1a\n";
    appendChunk(out, "IHDR", header);
    appendChunk(out, "PLTE", palette);
    appendChunk(out, "IDAT", compressed(rows));
    appendChunk(out, "IEND", "");
    return out;
}

} // namespace orvex
