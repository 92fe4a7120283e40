// Any bytes as a console font: the parser gives a font or nothing, and every
// glyph it hands out lies within the font's bitmaps at the font's size.
#include "platform/fonts/BitmapFont.h"
#include "platform/fonts/SystemFonts.h"

#include <cstdint>
#include <cstdlib>
#include <span>

using namespace orvex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto font = BitmapFont::parse(std::span<const std::uint8_t>(data, size));
    if (!font) {
        return 0;
    }
    for (char32_t character = 0; character < 0x2600; ++character) {
        const auto glyph = font->glyph(character);
        if (!glyph.empty() &&
            glyph.size() != static_cast<std::size_t>(font->bytesPerRow() * font->height())) {
            std::abort();
        }
        volatile std::uint8_t sum = 0;
        for (const std::uint8_t byte : glyph) {
            sum = static_cast<std::uint8_t>(sum + byte);
        }
    }
    const CellFont cells = composeCellFont(font->height(), {*font});
    (void)cells.row('A', 0);
    return 0;
}
