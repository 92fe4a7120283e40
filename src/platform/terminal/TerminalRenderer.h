#pragma once

#include "platform/terminal/BlankRuns.h"
#include "platform/terminal/CursorMoves.h"
#include "platform/terminal/TerminalColours.h"
#include "platform/terminal/TerminalGrid.h"

#include <optional>
#include <span>
#include <string>

namespace orvex {

// Cells `first` to `last` of a row, all from 0.
struct RowSpan {
    int row = 0;
    int first = 0;
    int last = 0;
};

// Brings the terminal from the picture it shows to the one wanted. It keeps
// what the terminal shows, looks only at the cells it is told may have
// changed, and sends the cells that look different, in few bytes: the
// cheapest cursor moves, only the colour that changes, runs of blanks erased
// (ECH, EL, the whole screen with ED), and of the ways to draw a cell the one
// that needs the fewest colour changes. It assumes autowrap is off, so the
// last cell never scrolls, and that erasing gives cells the pen's background.
class TerminalRenderer {
  public:
    // `erasesBlanks`: the terminal erases in the pen's background, and what it
    // shows is worth the fewest bytes (a multiplexer draws its own picture of it).
    explicit TerminalRenderer(ColourDepth depth, bool erasesBlanks = true)
        : depth_(depth), erasesBlanks_(erasesBlanks) {}

    // `spans` in the order of rows, each row's from left to right; the cells
    // outside them are taken to show what they showed. A grid of another
    // size than the terminal's is painted whole.
    std::string render(const TerminalGrid& wanted, std::span<const RowSpan> spans,
                       const TerminalCursor& cursor);
    // Looks at every cell. `mayEraseScreen`: nothing but cells is on the
    // screen (an image is erased with the screen, though its cells show right).
    std::string render(const TerminalGrid& wanted, const TerminalCursor& cursor, bool mayEraseScreen = true);

    // The terminal's picture is unknown (first frame, resume): the next render paints every cell.
    void invalidate();
    // The terminal has taken a new size; with `keepsPicture` what it showed
    // stays at the left, `rowsMovedDown` rows lower, and only the cells that
    // came in are unknown. The next render of every cell may then move the
    // rows back into place with IL or DL where that saves drawing them.
    void resize(int width, int height, bool keepsPicture, int rowsMovedDown = 0);
    // The cursor's row as the terminal has it, where known.
    std::optional<int> cursorRow() const;
    // Whether rows that were only erased keep their colours when the
    // terminal takes a new size (kitty gives them its own).
    void setErasedRowsKeptOnResize(bool kept) { erasedRowsKept_ = kept; }

  private:
    // `clearChoice`: which look of blank, by how common, an erase of the screen may use;
    // `blanks`: the wanted grid's blanksByCount where the caller has it, else empty.
    std::string renderSpans(const TerminalGrid& wanted, std::span<const RowSpan> spans,
                            const TerminalCursor& cursor, bool everyCell,
                            std::optional<std::size_t> clearChoice, std::span<const CommonBlank> blanks = {});
    void moveRowsWhereCheaper(std::string& out, const TerminalGrid& wanted);
    // Whether it erased the screen.
    bool clearWhereCheaper(std::string& out, const TerminalGrid& wanted, const TerminalCursor& cursor,
                           std::size_t choice, std::span<const CommonBlank> blanks);
    int eraseRun(std::string& out, const TerminalGrid& wanted, int row, int column, int last,
                 const TerminalCursor& cursor);
    void setErasePen(std::string& out, const TerminalCell& blank);
    // Erasing fills cells with the pen's background; a monochrome pen's reverse video does not.
    bool erases() const { return erasesBlanks_ && depth_ != ColourDepth::Monochrome; }
    void startOver(int width, int height, std::string& out);
    void hideCursor(std::string& out);
    void moveTo(std::string& out, int row, int column);
    bool fillsTheGap(int row, int from, int to, std::size_t moveLength, std::string& out);
    void appendPen(std::string& out, Rgb foreground, Rgb background) const;
    void draw(std::string& out, int row, int column, const TerminalCell& cell, bool underCursor);
    void write(std::string& out, int row, int column, const TerminalCell& cell);
    bool halvesSwap() const { return depth_ != ColourDepth::Monochrome; }

    ColourDepth depth_;
    bool erasesBlanks_;
    std::optional<TerminalGrid> shown_; // nothing: the terminal's picture is unknown
    std::optional<Rgb> foreground_;     // the pen, where known
    std::optional<Rgb> background_;
    bool terminalPen_ = false; // the terminal's own colours, after an SGR 0
    CursorPlace at_;
    std::optional<bool> cursorShown_;
    bool rowsMayMove_ = false; // a resize kept the rows, maybe not where they are wanted
    bool erasedRowsKept_ = true;
};

} // namespace orvex
