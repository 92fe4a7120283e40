#include "platform/terminal/TerminalView.h"

namespace orvex {

void TerminalView::take(const Frame& frame, const ChangedRows& changed) {
    const ChangedRows placed = screen_.take(frame, changed);
    for (int row = 1; row <= TextScreen::rows; ++row) {
        if (placed.contains(row)) {
            pending_.mark(row);
        }
    }
    frame_ = frame;
    LineColours lines =
        frame.mode == DisplayMode::Text ? LineColours{} : LineColours::of(screen_.grid(), look_);
    if (lines != lines_) {
        // Cells of rows that did not change may show in other colours now.
        lines_ = std::move(lines);
        composed_.reset();
    }
}

void TerminalView::resize(int width, int height) {
    // Terminals keep what they show at the top left when they grow wider; a
    // change of height may pull in lines of their history or push lines into
    // it (unless the cursor's place shows otherwise: resizeKeepingRows), and
    // a narrower one may rewrap them.
    renderer_.resize(width, height, width >= width_ && height == height_);
    width_ = width;
    height_ = height;
    composedShown_ = false;
}

void TerminalView::resizeKeepingRows(int width, int height, int rowsMovedDown) {
    renderer_.resize(width, height, true, rowsMovedDown);
    width_ = width;
    height_ = height;
    composedShown_ = false;
}

void TerminalView::setErasedRowsKeptOnResize(bool kept) {
    erasedRowsKept_ = kept;
    renderer_.setErasedRowsKeptOnResize(kept);
}

void TerminalView::forget() {
    renderer_.invalidate();
    composedShown_ = false;
}

void TerminalView::setDepth(ColourDepth depth) {
    renderer_ = TerminalRenderer(depth, erasesBlanks_);
    renderer_.setErasedRowsKeptOnResize(erasedRowsKept_);
    composedShown_ = false;
}

void TerminalView::setMosaic(CellMosaic mosaic) {
    // The terminal's answers usually keep the cells it was drawn in: nothing to work out again.
    if (mosaic == screen_.mosaic()) {
        return;
    }
    screen_.setMosaic(mosaic);
    if (frame_) {
        screen_.take(*frame_, ChangedRows::all());
        pending_ = ChangedRows::all();
    }
}

std::optional<std::vector<RowSpan>> TerminalView::updateComposed() {
    const ScreenPlacement at = placeScreen(width_, height_, frame_->cursorRow);
    const Layout layout{width_, height_, at.top, at.left, frame_->border};
    if (!composed_ || layout_ != layout) {
        composed_ = composeFrame(*frame_, width_, height_, screen_);
        fitToLook(*composed_, at, look_, lines_);
        layout_ = layout;
        pending_.clear();
        return std::nullopt;
    }
    std::vector<RowSpan> spans;
    for (int row = 0; row < TextScreen::rows; ++row) {
        const int terminalRow = at.top + row;
        if (!pending_.contains(row + 1) || terminalRow < 0 || terminalRow >= height_) {
            continue;
        }
        for (int column = 0; column < TextScreen::columns; ++column) {
            composed_->at(terminalRow, at.left + column) =
                fittedToLook(screen_.at(row, column), true, look_, lines_);
        }
        spans.push_back(RowSpan{terminalRow, at.left, at.left + TextScreen::columns - 1});
    }
    pending_.clear();
    return spans;
}

std::string TerminalView::redraw(const Decorate& decorate) {
    if (!screenFits(width_, height_)) {
        composedShown_ = false;
        return renderer_.render(composeTooSmall(width_, height_), TerminalCursor{});
    }
    if (!frame_) {
        return {};
    }
    const std::optional<std::vector<RowSpan>> spans = updateComposed();
    TerminalCursor cursor = cursorOf(*frame_, width_, height_);
    if (decorate) {
        TerminalGrid grid = *composed_;
        decorate(grid, placeScreen(width_, height_, frame_->cursorRow), cursor);
        composedShown_ = false;
        // Decorations may stand for an image over the cells, which erasing the screen would take away.
        return renderer_.render(grid, cursor, false);
    }
    const bool whole = !spans || !composedShown_;
    composedShown_ = true;
    return whole ? renderer_.render(*composed_, cursor) : renderer_.render(*composed_, *spans, cursor);
}

std::string TerminalView::redrawBlank() {
    composedShown_ = false;
    return renderer_.render(TerminalGrid(width_, height_, TerminalCell{U' ', Rgb{}, Rgb{}}),
                            TerminalCursor{});
}

} // namespace orvex
