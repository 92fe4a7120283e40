#pragma once

#include "console/ChangedRows.h"
#include "console/Frame.h"
#include "platform/terminal/ScreenCells.h"
#include "platform/terminal/TerminalLook.h"
#include "platform/terminal/TerminalRenderer.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvex {

// What the terminal shows of the frames: the screen in its margin, fitted to
// the terminal's look, or, while the terminal is too small for it, a message
// saying so. Each redraw gives the bytes that bring the terminal there from
// the picture it showed; the screen's cells are worked out again and compared
// only in the rows that changed, so work and bytes follow the change, not the
// terminal's size.
class TerminalView {
  public:
    // Changes the composed grid before it is drawn (a notice over it, the cells
    // under an image), and the cursor (to where an image shows its row); every
    // cell is compared then.
    using Decorate = std::function<void(TerminalGrid&, const ScreenPlacement&, TerminalCursor&)>;

    // `erasesBlanks` as for TerminalRenderer: not in tmux or screen, which repaint the terminal their own
    // way.
    TerminalView(ColourDepth depth, int width, int height, TerminalLook look = {}, bool erasesBlanks = true)
        : renderer_(depth, erasesBlanks), look_(look), width_(width), height_(height),
          erasesBlanks_(erasesBlanks) {}

    // The next frame and the rows that changed since the one before.
    void take(const Frame& frame, const ChangedRows& changed);
    // The terminal has taken a new size; the next redraw draws for it.
    void resize(int width, int height);
    // The terminal grew taller and, as its cursor showed, kept its rows,
    // `rowsMovedDown` rows lower: only the rows that came in are drawn, the
    // rest moved into place where the picture is wanted elsewhere.
    void resizeKeepingRows(int width, int height, int rowsMovedDown);
    // The cursor's row as the terminal has it, where known.
    std::optional<int> cursorRow() const { return renderer_.cursorRow(); }
    // Whether rows that were only erased keep their colours when the terminal takes a new size.
    void setErasedRowsKeptOnResize(bool kept);
    // What the terminal shows is unknown (others had it, an image went): the
    // next redraw draws every cell.
    void forget();
    void setDepth(ColourDepth depth);
    // How graphics modes are drawn in cells; the frame taken last is worked out again.
    void setMosaic(CellMosaic mosaic);

    // The bytes that show the frame taken last; nothing before the first
    // frame, except the message.
    std::string redraw(const Decorate& decorate = {});

    // The bytes that blank every cell and hide the cursor, as under an image of the whole screen.
    std::string redrawBlank();

    const std::optional<Frame>& frame() const { return frame_; }

  private:
    struct Layout {
        int width = 0;
        int height = 0;
        int top = 0;
        int left = 0;
        int border = 0;
        friend bool operator==(const Layout&, const Layout&) = default;
    };
    // The composed grid brought up to the frame; the rows that changed in it,
    // or nothing when it was composed whole.
    std::optional<std::vector<RowSpan>> updateComposed();

    TerminalRenderer renderer_;
    TerminalLook look_;
    ScreenCells screen_;
    LineColours lines_; // of the frame taken last
    int width_;
    int height_;
    bool erasesBlanks_;
    bool erasedRowsKept_ = true;
    std::optional<Frame> frame_;
    std::optional<TerminalGrid> composed_; // fitted to the look, without decorations
    std::optional<Layout> layout_;
    ChangedRows pending_ = ChangedRows::all(); // screen rows not yet in composed_
    bool composedShown_ = false;               // the renderer's last picture was composed_ as it is
};

} // namespace orvex
