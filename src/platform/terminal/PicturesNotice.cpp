/*
 * Shows a line of text over a terminal grid for a limited time. The first text accepted sets the
 * end time; each later placing draws it again until a placing at or after that time drops it.
 */
#include "platform/terminal/PicturesNotice.h"

#include "console/TextScreen.h"

#include <algorithm>

namespace orvex {

void PicturesNotice::say(const std::string& text, double now) {
    if (said_ || text.empty()) {
        return;
    }
    said_ = true;
    // Cut to the screen's width, so that the centred start never falls left of the screen.
    text_ = text.substr(0, TextScreen::columns);
    endsAt_ = now + shownFor;
}

void PicturesNotice::place(TerminalGrid& grid, const ScreenPlacement& at, const TerminalCursor& cursor,
                           double now) {
    if (!text_.empty() && now >= endsAt_) {
        text_.clear();
    }
    if (text_.empty()) {
        return;
    }
    const int row = cursor.row == grid.height() - 1 ? 0 : grid.height() - 1;
    const TerminalCell band{U' ', paletteColour(0), paletteColour(7)};
    // A text of 20 characters starts (80 - 20) / 2 = 30 columns in.
    const int start = at.left + (TextScreen::columns - static_cast<int>(text_.size())) / 2;
    for (int column = 0; column < TextScreen::columns && at.left + column < grid.width(); ++column) {
        grid.at(row, at.left + column) = band;
    }
    for (std::size_t i = 0; i < text_.size() && start + static_cast<int>(i) < grid.width(); ++i) {
        grid.at(row, start + static_cast<int>(i)).glyph = static_cast<unsigned char>(text_[i]);
    }
}

std::optional<double> PicturesNotice::endsAt() const {
    if (text_.empty()) {
        return std::nullopt;
    }
    return endsAt_;
}

} // namespace orvex
