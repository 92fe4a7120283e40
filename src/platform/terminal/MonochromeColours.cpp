/*
 * Reduces cells to light and dark by one brightness threshold, which decides both the reverse
 * video and which half blocks still have two distinguishable halves.
 */
#include "platform/terminal/MonochromeColours.h"

#include "platform/terminal/TerminalColours.h"

namespace orvex {
namespace {

constexpr char32_t upperHalfBlock = U'\u2580';
constexpr char32_t lowerHalfBlock = U'\u2584';

// Blue (0, 0, 170) is as dark as a colour of the palette gets after black; red (170, 0, 0) is light.
constexpr int lightFrom = 40;

} // namespace

bool looksLight(Rgb colour) {
    // The weights add up to 1000, so the result keeps the channels' range: blue at 170 gives 19,
    // red at 170 gives 50.
    const int luminance = (299 * colour.red + 587 * colour.green + 114 * colour.blue) / 1000;
    return luminance >= lightFrom;
}

bool noColourAskedFor(const char* noColour) {
    return noColour != nullptr && *noColour != '\0';
}

void appendMonochrome(std::string& out, Rgb foreground, Rgb background) {
    // Leading with 0 clears what the cell before set, so bold or reverse cannot carry over.
    out += "\x1b[0";
    if (looksLight(background)) {
        out += ";7";
    }
    if (nearestPcColour(foreground) > 8) {
        out += ";1";
    }
    out += 'm';
}

TerminalCell monochromeCell(const TerminalCell& cell) {
    const bool halfBlock = cell.glyph == upperHalfBlock || cell.glyph == lowerHalfBlock;
    if (halfBlock && looksLight(cell.foreground) == looksLight(cell.background)) {
        return TerminalCell{U' ', cell.background, cell.background, cell.terminalColours};
    }
    return cell;
}

} // namespace orvex
