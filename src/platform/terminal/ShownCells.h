#pragma once

#include "platform/terminal/BlankRuns.h"
#include "platform/terminal/TerminalGrid.h"

#include <cstddef>

// What the renderer keeps of the terminal's cells, and when a cell shown looks
// as the one wanted.
namespace orvex::shown {

constexpr char32_t unknownGlyph = 0xFFFFFFFF; // a cell whose picture is not known
// A blank that was erased: its background is the pen's, its foreground the terminal's choice.
constexpr char32_t erasedGlyph = 0xFFFFFFFE;
constexpr char32_t upperHalf = U'\u2580';
constexpr char32_t lowerHalf = U'\u2584';

// Glyphs trusted to take exactly one cell, so the cursor's column stays known
// behind them. Others may be drawn wider: the cursor is placed anew after them,
// so a wide glyph cannot shift the rest of the row. The half blocks are
// trusted, since a picture of half blocks cannot look right where they are wide.
inline bool advancesByOne(char32_t glyph) {
    return (glyph >= 0x20 && glyph < 0x7F) || glyph == upperHalf || glyph == lowerHalf;
}

inline std::size_t utf8Length(char32_t glyph) {
    return glyph < 0x80 ? 1 : glyph < 0x800 ? 2 : glyph < 0x10000 ? 3 : 4;
}

// A lower half block in one colour over another looks as the upper half block
// in the other over the one (not in the terminal's own colours, which are not known).
inline TerminalCell asUpperHalf(const TerminalCell& cell) {
    return cell.glyph == lowerHalf && !cell.terminalColours
               ? TerminalCell{upperHalf, cell.background, cell.foreground}
               : cell;
}

// A cell in the terminal's own colours shows the same whatever colours it carries.
inline bool sameCell(const TerminalCell& a, const TerminalCell& b) {
    return a.glyph == b.glyph && sameColours(a, b);
}

// The cell under the cursor and those it goes to as the player types.
inline bool typedCell(const TerminalCursor& cursor, int row, int column) {
    constexpr int typingRoom = 20;
    return cursor.visible && cursor.row == row && column >= cursor.column &&
           column < cursor.column + typingRoom;
}

inline TerminalCell erasedCell(const TerminalCell& blank) {
    return TerminalCell{erasedGlyph, {}, blank.background, blank.terminalColours};
}

inline TerminalCell asBlank(const TerminalCell& cell) {
    return cell.glyph == erasedGlyph
               ? TerminalCell{U' ', cell.foreground, cell.background, cell.terminalColours}
               : cell;
}

// Under the cursor the glyph itself counts: many terminals draw the cursor in
// its foreground, so an erased cell is written there. In monochrome a half
// block's look depends on which half it is, and a blank's on its foreground.
inline bool showsAs(const TerminalCell& shown, const TerminalCell& wanted, bool underCursor,
                    bool halvesSwap) {
    if (shown.glyph == unknownGlyph) {
        return false;
    }
    if (shown.glyph == erasedGlyph) {
        return !underCursor && sameBlankLook(asBlank(shown), wanted);
    }
    if (underCursor || !halvesSwap) {
        return sameCell(shown, wanted);
    }
    if (isBlank(shown) && isBlank(wanted)) {
        return sameBlankLook(shown, wanted);
    }
    return sameCell(asUpperHalf(shown), asUpperHalf(wanted));
}

} // namespace orvex::shown
