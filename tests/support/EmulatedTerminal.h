#pragma once

#include "platform/terminal/TerminalGrid.h"

#include <string>
#include <string_view>

namespace orvex::testing {

// A terminal as far as the program's output needs one: it takes the bytes
// the terminal device writes and keeps the picture they make, with autowrap
// off. It understands cursor moves (CUP, CUU, CUD, CUF, CUB, CHA, CR, LF,
// BS), erasing in the pen's background (ECH, EL to the end, ED of the whole
// screen), SGR 0 (the terminal's own colours) and the 24-bit colours, and the modes the device sets. Anything
// else, and a line feed that would scroll, is noted as a fault.
class EmulatedTerminal {
  public:
    EmulatedTerminal(int width, int height);

    void feed(std::string_view bytes);
    // As terminals do: the picture stays at the top left, new cells hold
    // something the program must paint over.
    void resize(int width, int height);
    // The picture moves down, as when a terminal that grows taller pulls lines
    // back from its history; the rows at the top hold something to paint over.
    void pullDown(int rows);
    // Rows that were only erased (in a colour, not the terminal's own) lose
    // it, as kitty's do when it takes a new size.
    void resetErasedRows();
    // Glyphs outside ASCII and the half blocks take two cells, as in a terminal
    // that draws East Asian ambiguous characters wide.
    bool wideAmbiguous = false;

    const TerminalGrid& screen() const { return screen_; }
    TerminalCursor cursor() const { return TerminalCursor{cursorVisible_, row_, column_}; }
    // What the bytes did that the program never means to do; empty when nothing.
    const std::string& faults() const { return faults_; }

  private:
    void put(char32_t glyph);
    void control(char final, std::string_view parameters);
    void colours(std::string_view parameters);
    void erase(int row, int from, int to);
    void moveLines(int by);

    TerminalGrid screen_;
    int row_ = 0;
    int column_ = 0;
    bool cursorVisible_ = true;
    TerminalCell pen_;
    std::string pending_; // an escape sequence or UTF-8 character not yet complete
    std::string faults_;
};

// Where the emulated screen first differs from `expected` (glyph and colours,
// and the cursor), or empty.
std::string firstDifference(const EmulatedTerminal& terminal, const TerminalGrid& expected,
                            const TerminalCursor& cursor);

} // namespace orvex::testing
