#pragma once

#include "platform/terminal/TerminalGrid.h"

#include <optional>
#include <string>

namespace orvex {

// One line that says why the graphics screens get no pixels (inside tmux),
// over the picture's bottom row (its top row while the cursor stands there)
// for a few seconds from when it is said, once in a run.
class PicturesNotice {
  public:
    static constexpr double shownFor = 5.0;

    // Says `text` from `now` on, unless a line was said already; nothing for an empty text.
    void say(const std::string& text, double now);
    void place(TerminalGrid& grid, const ScreenPlacement& at, const TerminalCursor& cursor, double now);
    // When the line shown now is to go; nothing while none is shown.
    std::optional<double> endsAt() const;

  private:
    std::string text_;
    double endsAt_ = 0;
    bool said_ = false;
};

} // namespace orvex
