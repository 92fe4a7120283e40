#include "platform/terminal/TerminalView.h"

namespace orvex {

void TerminalView::placeScreenRow(int row) {
    const ScreenPlacement at = placeScreen(width_, height_);
    for (int column = 0; column < TextScreen::columns; ++column) {
        wanted_->at(at.top + row, at.left + column) = screen_.at(row, column);
    }
}

TerminalCursor TerminalView::cursor() const {
    const ScreenPlacement at = placeScreen(width_, height_);
    return TerminalCursor{screenCursor_.visible, at.top + screenCursor_.row, at.left + screenCursor_.column};
}

// Every cell of the terminal as it is to be, then what differs from what it shows.
std::string TerminalView::showAll() {
    if (!screenFits(width_, height_)) {
        wanted_ = composeTooSmall(width_, height_);
        wantedIsMessage_ = true;
        return renderer_.render(*wanted_, TerminalCursor{});
    }
    if (!haveFrame_) {
        wanted_.reset();
        return {};
    }
    const Rgb border = paletteColour(border_);
    wanted_.emplace(width_, height_, TerminalCell{U' ', border, border});
    wantedIsMessage_ = false;
    for (int row = 0; row < TextScreen::rows; ++row) {
        placeScreenRow(row);
    }
    return renderer_.render(*wanted_, cursor());
}

std::string TerminalView::show(const Frame& frame, const ChangedRows& changed) {
    const ChangedRows placed = screen_.take(frame, changed);
    const bool first = !haveFrame_;
    const bool newBorder = frame.border != border_;
    haveFrame_ = true;
    border_ = frame.border;
    screenCursor_ = cursorOf(frame, TextScreen::columns, TextScreen::rows);
    if (!screenFits(width_, height_)) {
        return wanted_ ? std::string() : showAll();
    }
    if (first || newBorder || !wanted_ || wantedIsMessage_) {
        return showAll();
    }
    std::vector<RowSpan> spans;
    const ScreenPlacement at = placeScreen(width_, height_);
    for (int row = 0; row < TextScreen::rows; ++row) {
        if (placed.contains(row + 1)) {
            placeScreenRow(row);
            spans.push_back(RowSpan{at.top + row, at.left, at.left + TextScreen::columns - 1});
        }
    }
    return renderer_.render(*wanted_, spans, cursor());
}

std::string TerminalView::resize(int width, int height) {
    // Terminals keep what they show at the top left when they grow wider; a
    // change of height may pull in lines of their history or push lines into
    // it, and a narrower one may rewrap them.
    const bool keepsPicture = width >= width_ && height == height_;
    renderer_.resize(width, height, keepsPicture);
    width_ = width;
    height_ = height;
    return showAll();
}

std::string TerminalView::repaint(int width, int height) {
    renderer_.invalidate();
    width_ = width;
    height_ = height;
    return showAll();
}

} // namespace orvex
