/*
 * Builds fonts of 256 glyphs in code page 437 order from the system's console font files. Both
 * loaders get their file names from `fontFilesFor` and hand what loads to `composeCellFont`, which
 * looks up each character's Unicode value and fills the gaps with boxes. One loader reads every
 * listed file, the other stops at the first that loads; `missingConsoleFonts` only tests whether
 * the files load.
 */
#include "platform/fonts/SystemFonts.h"

#include "text/CodePage437.h"

#include <algorithm>
#include <string_view>

namespace orvex {

namespace {

constexpr std::string_view fontDirectory = "/usr/share/consolefonts/";

// In order of preference; the later ones fill gaps in the earlier ones.
std::vector<std::string_view> fontFilesFor(int height) {
    // Any other height gets an empty list, which leaves the loaders with boxes alone.
    switch (height) {
    case 8:
        return {"Uni2-VGA8.psf.gz", "Uni1-VGA8.psf.gz", "Lat15-VGA8.psf.gz"};
    case 14:
        return {"Uni2-VGA14.psf.gz", "Uni1-VGA14.psf.gz", "Lat15-VGA14.psf.gz", "Uni2-Fixed14.psf.gz"};
    case 16:
        return {"default8x16.psf.gz", "Uni2-VGA16.psf.gz", "Uni1-VGA16.psf.gz"};
    default:
        return {};
    }
}

// Characters that fonts often file under a look-alike.
char32_t lookAlike(char32_t character) {
    // Consulted only after the character's own code point gave no glyph. Returning the character
    // unchanged just makes that second search come up empty again.
    switch (character) {
    case U'\u25BA':
        return U'\u25B6';
    case U'\u25C4':
        return U'\u25C0';
    default:
        return character;
    }
}

std::span<const std::uint8_t> shapeIn(const std::vector<BitmapFont>& fonts, int height, char32_t character) {
    for (const BitmapFont& font : fonts) {
        // The glyph is copied into a slot of `height` bytes, one byte per row, so a font of
        // another size would not fit it.
        if (font.width() == 8 && font.height() == height) {
            if (const auto glyph = font.glyph(character); !glyph.empty()) {
                return glyph;
            }
        }
    }
    return {};
}

bool isBlank(std::uint8_t character) {
    return character == 0x00 || character == 0x20 || character == 0xFF;
}

// An outlined box one pixel inside the cell, so a missing shape is seen as missing.
std::uint8_t replacementRow(int y, int height) {
    // For height 8, rows 0 and 7 are empty, rows 1 and 6 are 0x7E (the six middle pixels) and rows
    // 2 to 5 are 0x42 (the two sides).
    if (y == 0 || y == height - 1) {
        return 0x00;
    }
    return y == 1 || y == height - 2 ? 0x7E : 0x42;
}

} // namespace

CellFont composeCellFont(int height, const std::vector<BitmapFont>& fonts, bool complete) {
    // Character c starts at byte c * height: with height 16, 0x41 starts at 1040. The zeros are
    // what a blank without a glyph keeps.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(256 * height), 0);
    std::vector<bool> found(256, false);
    for (int character = 0; character < 256; ++character) {
        const auto byte = static_cast<std::uint8_t>(character);
        const char32_t unicode = unicodeOfCodePage437(byte);
        auto glyph = shapeIn(fonts, height, unicode);
        if (glyph.empty()) {
            glyph = shapeIn(fonts, height, lookAlike(unicode));
        }
        if (!glyph.empty()) {
            std::copy(glyph.begin(), glyph.end(), rows.begin() + character * height);
            found[byte] = true;
        }
        // `found` stays false for a boxed character, so a box is never recorded as a real shape.
        if (!found[byte] && !isBlank(byte)) {
            for (int y = 0; y < height; ++y) {
                rows[static_cast<std::size_t>(character * height + y)] = replacementRow(y, height);
            }
        }
    }
    return CellFont(height, std::move(rows), std::move(found), complete);
}

std::optional<std::string> missingConsoleFonts(const std::string& directory) {
    for (const int height : {8, 14, 16}) {
        bool found = false;
        for (const std::string_view file : fontFilesFor(height)) {
            // Once one file has loaded, `found ||` skips loading the rest for this height.
            found = found || BitmapFont::load(directory + std::string(file)).has_value();
        }
        if (!found) {
            // The 16-pixel default8x16 comes with console-data; every other one with console-setup-linux.
            return "the console fonts are missing from " + directory +
                   ", so every character shows as a box: install the package console-setup-linux "
                   "(and console-data)";
        }
    }
    return std::nullopt;
}

CellFont systemCellFont(int height) {
    std::vector<BitmapFont> fonts;
    for (const std::string_view file : fontFilesFor(height)) {
        if (auto font = BitmapFont::load(std::string(fontDirectory) + std::string(file))) {
            fonts.push_back(std::move(*font));
        }
    }
    return composeCellFont(height, fonts);
}

CellFont firstSystemCellFont(int height) {
    // Each font file is inflated as it is read: the later ones only when a character needs them.
    const std::vector<std::string_view> files = fontFilesFor(height);
    for (std::size_t index = 0; index < files.size(); ++index) {
        if (auto font = BitmapFont::load(std::string(fontDirectory) + std::string(files[index]))) {
            std::vector<BitmapFont> fonts;
            fonts.push_back(std::move(*font));
            // With three files, index 0 gives 1 == 3, not complete; only index 2 gives true.
            return composeCellFont(height, fonts, index + 1 == files.size());
        }
    }
    return composeCellFont(height, {});
}

} // namespace orvex
