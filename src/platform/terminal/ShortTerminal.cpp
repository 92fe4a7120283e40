/*
 * Copes with a terminal one row too short for the screen: it builds the request for more rows and
 * lays a timed notice over the composed grid. The notice moves from unsaid to showing to done by
 * the time passed to place, so the caller must redraw once endsAt has passed to take it away.
 */
#include "platform/terminal/ShortTerminal.h"

#include "console/TextScreen.h"

#include <string_view>

namespace orvex {
namespace {

constexpr std::string_view noticeText =
    "The terminal has 24 rows: row 25 is not shown (row 1 while the cursor is on it).";

bool isSet(const char* value) {
    return value != nullptr && *value != '\0';
}

} // namespace

bool mayAskForRows(const char* term, const char* tmux, const char* sty) {
    const std::string_view type = term != nullptr ? term : "";
    return !isSet(tmux) && !isSet(sty) && !type.starts_with("screen") && !type.starts_with("tmux");
}

// Uses xterm's window-size sequence, height before width: a width of 100 gives the parameters
// 8;25;100.
std::string rowsRequest(int width) {
    return "\x1b[8;" + std::to_string(TextScreen::rows) + ";" + std::to_string(width) + "t";
}

void ShortTerminalNotice::place(TerminalGrid& grid, const ScreenPlacement& at, const TerminalCursor& cursor,
                                bool oneRowShort, double now) {
    if (!oneRowShort) {
        // Cut short by a resize (the terminal took the row it was asked for): not yet said.
        if (state_ == State::Showing) {
            state_ = State::NotYet;
        }
        return;
    }
    if (state_ == State::NotYet) {
        state_ = State::Showing;
        endsAt_ = now + shownFor;
    }
    if (state_ == State::Showing && now >= endsAt_) {
        state_ = State::Done;
    }
    if (state_ != State::Showing) {
        return;
    }
    // The notice must not hide the row the cursor is on, so it gives way to the top row.
    const int row = cursor.row == grid.height() - 1 ? 0 : grid.height() - 1;
    const TerminalCell band{U' ', paletteColour(0), paletteColour(7)};
    // The text is 80 characters long, the full width, so the offset is 0; a longer one would start
    // left of the screen.
    const int start = at.left + (TextScreen::columns - static_cast<int>(noticeText.size())) / 2;
    for (int column = 0; column < TextScreen::columns && at.left + column < grid.width(); ++column) {
        grid.at(row, at.left + column) = band;
    }
    for (std::size_t i = 0; i < noticeText.size(); ++i) {
        grid.at(row, start + static_cast<int>(i)).glyph = static_cast<unsigned char>(noticeText[i]);
    }
}

std::optional<double> ShortTerminalNotice::endsAt() const {
    if (state_ != State::Showing) {
        return std::nullopt;
    }
    return endsAt_;
}

} // namespace orvex
