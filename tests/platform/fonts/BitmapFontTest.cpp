/*
 * Builds small console fonts in memory, parses them, and checks which glyph each character gets,
 * then does the same for fonts composed into one cell font. Glyph rows are filled with telltale
 * bytes, so a single row value tells which glyph was picked. Later tests read the fonts installed
 * on the machine and skip where these are absent. Parsing failures are expected as an empty
 * result, not as an exception.
 */
#include "platform/fonts/BitmapFont.h"
#include "platform/fonts/SystemFonts.h"
#include "text/CodePage437.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <bit>

namespace orvex {
namespace {

// A PSF1 font of 256 glyphs of the given height; glyph g is filled with the byte g.
std::vector<std::uint8_t> psf1Font(int height, const std::vector<std::vector<std::uint16_t>>& table) {
    // Two magic bytes, a mode whose bit 0x02 announces a Unicode table, and the height, which is
    // also the glyph size in bytes because rows are 8 pixels wide.
    std::vector<std::uint8_t> bytes{0x36, 0x04, 0x02, static_cast<std::uint8_t>(height)};
    for (int glyph = 0; glyph < 256; ++glyph) {
        bytes.insert(bytes.end(), static_cast<std::size_t>(height), static_cast<std::uint8_t>(glyph));
    }
    for (int glyph = 0; glyph < 256; ++glyph) {
        // Glyphs beyond the given table get no characters, just the terminator below.
        if (static_cast<std::size_t>(glyph) < table.size()) {
            for (const std::uint16_t value : table[static_cast<std::size_t>(glyph)]) {
                // Low byte first: 0x0391 is stored as 0x91, 0x03.
                bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
                bytes.push_back(static_cast<std::uint8_t>(value >> 8));
            }
        }
        // 0xFFFF ends the entry of every glyph, even an empty one. Without it the characters of
        // later glyphs would be counted to the wrong glyph.
        bytes.push_back(0xFF);
        bytes.push_back(0xFF);
    }
    return bytes;
}

// Appends the value with its lowest byte first, as PSF2 headers store it: 14 becomes 0E 00 00 00.
void put32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

TEST(BitmapFont, Psf1UnicodeTableMapsEveryListedCharacterAndSkipsSequences) {
    // Glyph 1 shows 'A' and U+0391; a sequence after U+FFFE must not map 'B'.
    const auto bytes = psf1Font(8, {{}, {'A', 0x0391, 0xFFFE, 'B', 0x0301}, {'C'}});
    const auto font = BitmapFont::parse(bytes);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->width(), 8);
    EXPECT_EQ(font->height(), 8);
    ASSERT_EQ(font->glyph(U'A').size(), 8u);
    EXPECT_EQ(font->glyph(U'A')[0], 1);
    EXPECT_EQ(font->glyph(U'\u0391')[7], 1);
    EXPECT_EQ(font->glyph(U'C')[0], 2);
    EXPECT_TRUE(font->glyph(U'B').empty());
    EXPECT_TRUE(font->glyph(U'Z').empty());
}

TEST(BitmapFont, Psf2WithUtf8Table) {
    std::vector<std::uint8_t> bytes{0x72, 0xB5, 0x4A, 0x86};
    put32(bytes, 0);  // version
    put32(bytes, 32); // header size
    put32(bytes, 1);  // has a Unicode table
    put32(bytes, 2);  // glyphs
    put32(bytes, 14); // bytes per glyph
    put32(bytes, 14); // height
    put32(bytes, 8);  // width
    // Both glyphs are 14 one-byte rows, matching the sizes in the header, and differ in their fill
    // so that lookups can be told apart.
    bytes.insert(bytes.end(), 14, 0x11);
    bytes.insert(bytes.end(), 14, 0x22);
    // Glyph 0: 'x' and the full block (3 bytes of UTF-8); glyph 1: a sequence only, then 'y'.
    for (const int b : {0x78, 0xE2, 0x96, 0x88, 0xFF, 0xFE, 0x71, 0xCC, 0x81, 0xFF}) {
        bytes.push_back(static_cast<std::uint8_t>(b));
    }
    const auto font = BitmapFont::parse(bytes);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->height(), 14);
    EXPECT_EQ(font->glyph(U'x')[13], 0x11);
    EXPECT_EQ(font->glyph(U'\u2588')[0], 0x11);
    // 0x71 is 'q', but it stands after the 0xFE that opens a sequence, so it is not mapped by
    // itself.
    EXPECT_TRUE(font->glyph(U'q').empty());
}

TEST(BitmapFont, BrokenOrMissingFilesGiveNoFont) {
    auto truncated = psf1Font(8, {});
    // The glyphs alone need 4 + 256 * 8 = 2052 bytes, so the cut falls inside the bitmaps.
    truncated.resize(1000);
    EXPECT_FALSE(BitmapFont::parse(truncated));
    EXPECT_FALSE(BitmapFont::parse(std::vector<std::uint8_t>{0x36}));
    // The first byte matches the PSF2 magic and the rest do not.
    EXPECT_FALSE(BitmapFont::parse(std::vector<std::uint8_t>(64, 0x72)));
    EXPECT_FALSE(BitmapFont::load("/nonexistent/font.psf.gz"));
    // A PSF2 header whose sizes disagree.
    std::vector<std::uint8_t> bad{0x72, 0xB5, 0x4A, 0x86};
    // In header order: version, header size, flags, glyph count, bytes per glyph, height, width.
    // The header claims 1000000 * 16 bytes of bitmaps, and none follow.
    for (const std::uint32_t value : {0u, 32u, 0u, 1000000u, 16u, 16u, 8u}) {
        put32(bad, value);
    }
    EXPECT_FALSE(BitmapFont::parse(bad));
}

TEST(CellFont, TakesEachCharacterFromTheFirstFontThatHasItThenABox) {
    const auto first = BitmapFont::parse(psf1Font(8, {{}, {'A'}}));
    const auto second = BitmapFont::parse(psf1Font(8, {{}, {'A'}, {'B'}}));
    const auto wrongHeight = BitmapFont::parse(psf1Font(14, {{}, {}, {}, {'C'}}));
    ASSERT_TRUE(first && second && wrongHeight);
    // The order of the list is the order of preference. 'B' is missing from the first font, so it
    // comes from the second as glyph 2, whose rows are all 2.
    const CellFont font = composeCellFont(8, {*first, *second, *wrongHeight});
    EXPECT_EQ(font.row('A', 0), 1);
    EXPECT_EQ(font.row('B', 0), 2);
    EXPECT_TRUE(font.hasShape('B'));
    // 'C' is only in a font of another height: the box stands in for it.
    EXPECT_FALSE(font.hasShape('C'));
    // The box leaves row 0 blank, draws its top edge in row 1 as 0x7E (01111110), and shows just
    // its two sides in row 4 as 0x42 (01000010).
    EXPECT_EQ(font.row('C', 0), 0x00);
    EXPECT_EQ(font.row('C', 1), 0x7E);
    EXPECT_EQ(font.row('C', 4), 0x42);
    // Blanks stay blank without any font.
    const CellFont none = composeCellFont(8, {});
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(none.row(' ', y), 0);
    }
    EXPECT_EQ(none.row('A', 1), 0x7E);
}

TEST(CellFont, SystemFontsHaveTheCodePage437Characters) {
    for (const int height : {8, 14, 16}) {
        const CellFont font = systemCellFont(height);
        // 'A' serves as the probe for installed fonts. The skip leaves the whole test, not just
        // this height.
        if (!font.hasShape('A')) {
            GTEST_SKIP() << "the console fonts are not installed";
        }
        int missing = 0;
        for (int byte = 1; byte < 256; ++byte) {
            const auto character = static_cast<std::uint8_t>(byte);
            // Printable ASCII may have no gaps at any height; the allowance further down is for
            // the other characters.
            if (byte >= 0x20 && byte < 0x7F) {
                EXPECT_TRUE(font.hasShape(character)) << "height " << height << " byte " << byte;
            }
            missing += font.hasShape(character) ? 0 : 1;
        }
        // The 8-pixel fonts lack a few symbols (such as the peseta sign and the infinity sign).
        EXPECT_LE(missing, height == 16 ? 0 : 5) << "height " << height;
        EXPECT_TRUE(font.hasShape(0x10)) << "the triangle, under its look-alike";
        int lit = 0;
        for (int y = 0; y < height; ++y) {
            // Counts the lit pixels of 'A' over all rows, so that a blank glyph cannot pass for a
            // shape.
            lit += std::popcount(font.row('A', y));
            EXPECT_EQ(font.row(' ', y), 0);
            EXPECT_EQ(font.row(0xDB, y), 0xFF) << "the full block fills its cell";
        }
        EXPECT_GT(lit, 10);
    }
}

// The first font alone draws what it has as the whole font does, and says whether more could follow.
TEST(CellFont, TheFirstSystemFontDrawsItsCharactersAsTheWholeFont) {
    for (const int height : {8, 14, 16}) {
        const CellFont whole = systemCellFont(height);
        const CellFont first = firstSystemCellFont(height);
        if (!whole.hasShape('A')) {
            GTEST_SKIP() << "the console fonts are not installed";
        }
        for (int byte = 0; byte < 256; ++byte) {
            const auto character = static_cast<std::uint8_t>(byte);
            // Only characters the first font has are compared; where it has none, the whole font
            // may draw a later font's shape.
            if (first.hasShape(character)) {
                EXPECT_TRUE(std::ranges::equal(first.shape(character), whole.shape(character)))
                    << "height " << height << " byte " << byte;
            }
        }
        EXPECT_FALSE(first.complete()) << "height " << height << ": later fonts fill its gaps";
        EXPECT_TRUE(whole.complete());
    }
}

TEST(SystemFonts, MissingFontsNameThePackageToInstall) {
    const std::string empty = ::testing::TempDir() + "no-fonts-here/";
    const auto advice = missingConsoleFonts(empty);
    ASSERT_TRUE(advice);
    EXPECT_NE(advice->find("console-setup-linux"), std::string::npos) << *advice;
    EXPECT_NE(advice->find(empty), std::string::npos) << *advice;
    // The default location can be expected to give no advice only if all three heights were found
    // on this machine.
    if (systemCellFont(16).hasShape('A') && systemCellFont(8).hasShape('A') &&
        systemCellFont(14).hasShape('A')) {
        EXPECT_EQ(missingConsoleFonts(), std::nullopt);
    }
}

} // namespace
} // namespace orvex
