#pragma once

#include "platform/terminal/TerminalGrid.h"

#include <optional>
#include <string>

namespace orvex {

// Whether the terminal may be asked to take the missing 25th row: not inside
// tmux or screen, whose panes only the multiplexer sizes. Any argument may be null.
bool mayAskForRows(const char* term, const char* tmux, const char* sty);

// What asks the terminal to become 25 rows high at `width` columns.
std::string rowsRequest(int width);

// The notice that the terminal is one row short: over the picture's bottom
// row (its top row while the cursor stands there) for a few seconds of the time
// it is short, once in a run.
class ShortTerminalNotice {
  public:
    static constexpr double shownFor = 5.0;

    // Puts the notice over `grid` while it is due; `oneRowShort` says whether the terminal is.
    void place(TerminalGrid& grid, const ScreenPlacement& at, const TerminalCursor& cursor, bool oneRowShort,
               double now);

    // When the notice shown now is to go; nothing while none is shown.
    std::optional<double> endsAt() const;

  private:
    enum class State { NotYet, Showing, Done };
    State state_ = State::NotYet;
    double endsAt_ = 0;
};

} // namespace orvex
