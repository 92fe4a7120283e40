/*
 * Parses PSF console fonts from memory and finds the bitmap for a Unicode character. The first
 * bytes choose the reader for version 1 or 2, which checks the sizes, copies the bitmaps and adds
 * a pair of character and glyph for each usable table entry, or code page 437 pairs when there is
 * no table. The pairs must be sorted once before any look-up, because the look-up is a binary
 * search over them.
 */
#include "platform/fonts/BitmapFont.h"

#include "platform/fonts/CompressedFile.h"
#include "text/CodePage437.h"
#include "text/Utf8.h"

#include <algorithm>

namespace orvex {

namespace {

// No console font comes near this; it keeps a corrupt or wrong file from using much memory.
constexpr std::size_t largestFontFile = 4 * 1024 * 1024;

// The caller makes sure that four bytes exist from `at` on. The lowest byte comes first: 0x10 0x01
// 0x00 0x00 gives 272.
std::uint32_t littleEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

} // namespace

// Reads the two PSF versions. Each glyph's entry in the Unicode table lists
// the characters it shows, then sequences (which are skipped), then an end mark.
class FontReader {
  public:
    static std::optional<BitmapFont> psf1(std::span<const std::uint8_t> bytes) {
        if (bytes.size() < 4) {
            return std::nullopt;
        }
        const std::uint8_t mode = bytes[2];
        const int height = bytes[3];
        const int glyphCount = (mode & 0x01) != 0 ? 512 : 256;
        const std::size_t glyphBytes =
            static_cast<std::size_t>(glyphCount) * static_cast<std::size_t>(height);
        // Version 1 glyphs are 8 pixels wide, one byte a row: 256 glyphs of height 16 need 4096
        // bytes after the 4-byte header. Bytes beyond that are allowed, as the table follows
        // there.
        if (height == 0 || bytes.size() < 4 + glyphBytes) {
            return std::nullopt;
        }
        BitmapFont font(
            8, height, glyphCount,
            std::vector<std::uint8_t>(bytes.begin() + 4, bytes.begin() + 4 + static_cast<long>(glyphBytes)));
        const bool hasTable = (mode & 0x06) != 0;
        if (!hasTable) {
            font.mapAsCodePage437();
            return font;
        }
        std::size_t at = 4 + glyphBytes;
        // A table that ends early is no error: the glyphs it did not reach stay unmapped, and a
        // single byte left over is ignored.
        for (int glyph = 0; glyph < glyphCount && at + 1 < bytes.size(); ++glyph) {
            bool inSequence = false;
            while (at + 1 < bytes.size()) {
                const char32_t value = bytes[at] | static_cast<char32_t>(bytes[at + 1]) << 8;
                at += 2;
                if (value == 0xFFFF) {
                    break;
                }
                if (value == 0xFFFE) {
                    // The flag holds until this glyph's end mark, so no value after the first
                    // sequence mark is mapped.
                    inSequence = true;
                } else if (!inSequence) {
                    font.map(value, glyph);
                }
            }
        }
        return font;
    }

    static std::optional<BitmapFont> psf2(std::span<const std::uint8_t> bytes) {
        if (bytes.size() < 32) {
            return std::nullopt;
        }
        const std::uint32_t headerSize = littleEndian32(bytes, 8);
        const std::uint32_t flags = littleEndian32(bytes, 12);
        const std::uint32_t glyphCount = littleEndian32(bytes, 16);
        const std::uint32_t glyphSize = littleEndian32(bytes, 20);
        const std::uint32_t height = littleEndian32(bytes, 24);
        const std::uint32_t width = littleEndian32(bytes, 28);
        // Rows are padded to whole bytes: width 9 and height 16 give 2 * 16 = 32 bytes a glyph.
        // The limits on width and height are tested before the product is formed, so it stays at
        // 512 or less and cannot overflow.
        if (width == 0 || height == 0 || width > 64 || height > 64 || glyphCount == 0 || glyphCount > 65536 ||
            glyphSize != (width + 7) / 8 * height || headerSize < 32 || headerSize > bytes.size()) {
            return std::nullopt;
        }
        const std::size_t glyphBytes = static_cast<std::size_t>(glyphCount) * glyphSize;
        // Subtracting cannot wrap, because headerSize was checked against the file's size above.
        if (bytes.size() - headerSize < glyphBytes) {
            return std::nullopt;
        }
        // The glyphs start where the header says it ends, not at byte 32, so a longer header is
        // skipped.
        const auto glyphsBegin = bytes.begin() + static_cast<long>(headerSize);
        BitmapFont font(static_cast<int>(width), static_cast<int>(height), static_cast<int>(glyphCount),
                        std::vector<std::uint8_t>(glyphsBegin, glyphsBegin + static_cast<long>(glyphBytes)));
        if ((flags & 0x01) == 0) {
            font.mapAsCodePage437();
            return font;
        }
        std::size_t at = headerSize + glyphBytes;
        for (int glyph = 0; glyph < static_cast<int>(glyphCount) && at < bytes.size(); ++glyph) {
            bool inSequence = false;
            while (at < bytes.size()) {
                const std::uint8_t next = bytes[at];
                // The bytes 0xFF and 0xFE never occur in UTF-8, so the marks can be told apart
                // before anything is decoded.
                if (next == 0xFF) {
                    ++at;
                    break;
                }
                if (next == 0xFE) {
                    ++at;
                    inSequence = true;
                    continue;
                }
                const Utf8Character character = decodeUtf8(
                    std::string_view(reinterpret_cast<const char*>(bytes.data() + at), bytes.size() - at));
                // Moves on for characters in sequences and for undecodable bytes too, which are
                // passed over without being mapped.
                at += character.length;
                if (character.status == Utf8Character::Status::Complete && !inSequence) {
                    font.map(character.value, glyph);
                }
            }
        }
        return font;
    }
};

// The bitmaps must hold glyphCount glyphs of bytesPerRow() * height bytes each. Both readers check
// this first, since glyph() cuts its span without a check.
BitmapFont::BitmapFont(int width, int height, int glyphCount, std::vector<std::uint8_t> bitmaps)
    : width_(width), height_(height), glyphCount_(glyphCount), bitmaps_(std::move(bitmaps)) {}

void BitmapFont::map(char32_t character, int glyphIndex) {
    glyphOfCharacter_.emplace_back(character, glyphIndex);
}

void BitmapFont::sortCharacters() {
    // The first glyph listed for a character is the one it shows. Glyphs are read in their
    // order, so that is its lowest glyph: sorted by character, then glyph, it comes first.
    std::sort(glyphOfCharacter_.begin(), glyphOfCharacter_.end());
    const auto sameCharacter = [](const auto& a, const auto& b) { return a.first == b.first; };
    // Of (A, 3), (A, 7) and (B, 2) the second goes, which leaves A with glyph 3.
    glyphOfCharacter_.erase(std::unique(glyphOfCharacter_.begin(), glyphOfCharacter_.end(), sameCharacter),
                            glyphOfCharacter_.end());
}

void BitmapFont::mapAsCodePage437() {
    // A font without a Unicode table is taken to be in the PC's own order.
    for (int byte = 0; byte < 256 && byte < glyphCount_; ++byte) {
        map(unicodeOfCodePage437(static_cast<std::uint8_t>(byte)), byte);
    }
}

std::optional<BitmapFont> BitmapFont::load(const std::string& path) {
    const auto bytes = readPossiblyCompressed(path, largestFontFile);
    if (!bytes) {
        return std::nullopt;
    }
    return parse(*bytes);
}

std::optional<BitmapFont> BitmapFont::parse(std::span<const std::uint8_t> bytes) {
    std::optional<BitmapFont> font;
    // Data that starts with neither signature leaves `font` empty, as does a reader that refuses
    // its sizes.
    if (bytes.size() >= 2 && bytes[0] == 0x36 && bytes[1] == 0x04) {
        font = FontReader::psf1(bytes);
    } else if (bytes.size() >= 4 && bytes[0] == 0x72 && bytes[1] == 0xB5 && bytes[2] == 0x4A &&
               bytes[3] == 0x86) {
        font = FontReader::psf2(bytes);
    }
    if (font) {
        // Done here for both readers, as they only append pairs in the order of the table.
        font->sortCharacters();
    }
    return font;
}

std::span<const std::uint8_t> BitmapFont::glyph(char32_t character) const {
    // Finds the first pair not below the character. That may be a larger character or the end,
    // hence the test that follows.
    const auto found =
        std::lower_bound(glyphOfCharacter_.begin(), glyphOfCharacter_.end(), character,
                         [](const auto& entry, char32_t wanted) { return entry.first < wanted; });
    if (found == glyphOfCharacter_.end() || found->first != character) {
        return {};
    }
    const std::size_t size = static_cast<std::size_t>(bytesPerRow() * height_);
    // With 8 by 16 pixels a glyph takes 16 bytes, so glyph 65 starts at byte 1040. The span points
    // into this font's bitmaps and must not outlive them.
    return std::span<const std::uint8_t>(bitmaps_).subspan(static_cast<std::size_t>(found->second) * size,
                                                           size);
}

} // namespace orvex
