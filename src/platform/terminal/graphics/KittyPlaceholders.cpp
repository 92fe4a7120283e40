/*
 * Shows a picture inside tmux by sending its data past tmux and then writing text cells that refer
 * to it. placeholderCommand cuts the base64 PNG into kitty commands and wraps each with
 * throughTmux, then prints the grid of placeholder cells as ordinary output that tmux itself
 * handles. The image number links the two halves: it is the id in the commands and the foreground
 * colour of the cells. placeholderRemoval uses the same number to delete the image.
 */
#include "platform/terminal/graphics/KittyPlaceholders.h"

#include "platform/terminal/graphics/Base64.h"
#include "platform/terminal/graphics/PngEncoder.h"
#include "text/Utf8.h"

#include <algorithm>
#include <array>

namespace orvex {
namespace {

constexpr std::size_t chunk = 4096;

// The first 80 of the protocol's row and column marks, for 0 to 79.
constexpr std::array<char16_t, 80> marks = {
    0x0305, 0x030D, 0x030E, 0x0310, 0x0312, 0x033D, 0x033E, 0x033F, 0x0346, 0x034A, 0x034B, 0x034C,
    0x0350, 0x0351, 0x0352, 0x0357, 0x035B, 0x0363, 0x0364, 0x0365, 0x0366, 0x0367, 0x0368, 0x0369,
    0x036A, 0x036B, 0x036C, 0x036D, 0x036E, 0x036F, 0x0483, 0x0484, 0x0485, 0x0486, 0x0487, 0x0592,
    0x0593, 0x0594, 0x0595, 0x0597, 0x0598, 0x0599, 0x059C, 0x059D, 0x059E, 0x059F, 0x05A0, 0x05A1,
    0x05A8, 0x05A9, 0x05AB, 0x05AC, 0x05AF, 0x05C4, 0x0610, 0x0611, 0x0612, 0x0613, 0x0614, 0x0615,
    0x0616, 0x0617, 0x0657, 0x0658, 0x0659, 0x065A, 0x065B, 0x065D, 0x065E, 0x06D6, 0x06D7, 0x06D8,
    0x06D9, 0x06DA, 0x06DB, 0x06DC, 0x06DF, 0x06E0, 0x06E1, 0x06E2,
};

constexpr char32_t placeholder = U'\U0010EEEE';

} // namespace

// Numbers outside the table are clamped: -1 gives the mark of 0, and 100 the mark of 79.
char32_t placeholderMark(int number) {
    return marks[static_cast<std::size_t>(std::clamp(number, 0, static_cast<int>(marks.size()) - 1))];
}

std::string throughTmux(std::string_view bytes) {
    std::string out = "\x1bPtmux;";
    for (const char c : bytes) {
        // The wrapped command ends in an escape and a backslash itself; doubling its escape keeps
        // tmux from taking that as the end of its own string.
        if (c == '\x1b') {
            out += '\x1b';
        }
        out += c;
    }
    return out + "\x1b\\";
}

std::string placeholderCommand(const IndexedImage& image, int row, int column, int columns, int rows) {
    const std::string payload = base64(encodePng(image));
    const std::string number = std::to_string(placeholderImage);
    std::string out;
    for (std::size_t at = 0; at < payload.size() || at == 0; at += chunk) {
        const bool last = at + chunk >= payload.size();
        std::string part = at == 0 ? "\x1b_Ga=T,U=1,f=100,q=2,i=" + number + ",c=" + std::to_string(columns) +
                                         ",r=" + std::to_string(rows) + ",m="
                                   : std::string("\x1b_Gm=");
        part += last ? '0' : '1';
        part += ';' + payload.substr(at, chunk) + "\x1b\\";
        // Each chunk is wrapped separately, so every passthrough string holds one complete kitty
        // command.
        out += throughTmux(part);
    }
    // Saves the cursor and its colours, restored by the 8 at the end. The literals are split
    // because "\x1b7" would be read as one longer hex escape.
    out += "\x1b"
           "7\x1b[38;5;" +
           number + 'm';
    for (int r = 0; r < rows; ++r) {
        out += "\x1b[" + std::to_string(row + r + 1) + ';' + std::to_string(column + 1) + 'H';
        for (int c = 0; c < columns; ++c) {
            // The three characters make a single cell: the two marks combine with the placeholder,
            // row first and then column.
            appendUtf8(out, placeholder);
            appendUtf8(out, placeholderMark(r));
            appendUtf8(out, placeholderMark(c));
        }
    }
    return out + "\x1b"
                 "8";
}

std::string placeholderRemoval() {
    return throughTmux("\x1b_Ga=d,d=I,i=" + std::to_string(placeholderImage) + ",q=2\x1b\\");
}

} // namespace orvex
