/*
 * Rounds both colours of a cell to palette numbers, then tries the ways around a bright
 * background, darkening it only as the last resort.
 */
#include "platform/terminal/EightBackgrounds.h"

#include "platform/terminal/TerminalColours.h"

namespace orvex {
namespace {

constexpr char32_t upperHalfBlock = U'\u2580';
constexpr char32_t lowerHalfBlock = U'\u2584';
constexpr char32_t fullBlock = U'\u2588';

} // namespace

TerminalCell withDarkBackground(const TerminalCell& cell) {
    if (cell.terminalColours) {
        return cell;
    }
    const int front = nearestPcColour(cell.foreground);
    const int back = nearestPcColour(cell.background);
    if (back < 8) {
        return TerminalCell{cell.glyph, palette16[front], palette16[back]};
    }
    if (cell.glyph == U' ') {
        return TerminalCell{fullBlock, palette16[back], palette16[back - 8]};
    }
    const bool halfBlock = cell.glyph == upperHalfBlock || cell.glyph == lowerHalfBlock;
    // The swap makes the foreground the new background, so it must be dark itself: an upper half
    // block in 1 on 14 becomes a lower one in 14 on 1.
    if (halfBlock && front < 8) {
        const char32_t other = cell.glyph == upperHalfBlock ? lowerHalfBlock : upperHalfBlock;
        return TerminalCell{other, palette16[back], palette16[front]};
    }
    return TerminalCell{cell.glyph, palette16[front], palette16[back - 8]};
}

} // namespace orvex
