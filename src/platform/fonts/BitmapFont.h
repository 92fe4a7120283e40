#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace orvex {

// A console bitmap font (PSF version 1 or 2, gzip-compressed or plain) and
// the Unicode characters each of its glyphs shows.
class BitmapFont {
  public:
    // Nothing when the file is missing, unreadable or not a font.
    static std::optional<BitmapFont> load(const std::string& path);
    static std::optional<BitmapFont> parse(std::span<const std::uint8_t> bytes);

    int width() const { return width_; }
    int height() const { return height_; }
    int bytesPerRow() const { return (width_ + 7) / 8; }

    // The glyph's rows from the top, bytesPerRow() bytes each, leftmost pixel
    // in the highest bit; empty when the font has no glyph for the character.
    std::span<const std::uint8_t> glyph(char32_t character) const;

  private:
    BitmapFont(int width, int height, int glyphCount, std::vector<std::uint8_t> bitmaps);
    void map(char32_t character, int glyphIndex);
    void mapAsCodePage437();
    // Orders the characters mapped for look-up, each kept with the first glyph listed for it.
    void sortCharacters();

    int width_ = 0;
    int height_ = 0;
    int glyphCount_ = 0;
    std::vector<std::uint8_t> bitmaps_;
    // Each character and its glyph, sorted by character once the font is read (a map's node
    // for each of a font's several hundred characters cost more than reading the font).
    std::vector<std::pair<char32_t, int>> glyphOfCharacter_;

    friend class FontReader;
};

} // namespace orvex
