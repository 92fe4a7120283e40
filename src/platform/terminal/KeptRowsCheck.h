#pragma once

#include "platform/terminal/graphics/GraphicsDetection.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvex {

// Where a terminal that grew taller left the rows it showed. Most keep them
// where they were on the alternate screen; some pull lines in at the top
// (from the history of the main screen, or rows pushed out when it shrank),
// and the cursor moves down with the rows. So the cursor's place after the
// resize (CPR) tells how far the rows moved, and only the rows that came in
// are unknown. It is taken as true only where nothing drawn can have reached
// the terminal after it took its size: no bytes were written for longer than
// the round trip of the question before the resize was noticed.
class KeptRowsCheck {
  public:
    // An answer later than this is not waited for: the picture is painted whole.
    static constexpr double patience = 0.3;
    // At least this long without writing, however quick the terminal answers.
    static constexpr double leastQuiet = 0.02;

    struct Outcome {
        bool keepsRows = false;
        int rowsMovedDown = 0;
    };

    // The terminal went from `before` rows to `height` at the same width;
    // `cursorRow` is where the cursor was left (from 0), `lastWrite` the time
    // of the last bytes drawn, `now` when the resize was noticed. The
    // question to send, or nothing: then the picture is painted whole.
    std::optional<std::string> start(int widthBefore, int heightBefore, int width, int height,
                                     std::optional<int> cursorRow, double lastWrite, double now);

    bool waiting() const { return waiting_; }
    double deadline() const { return askedAt_ + patience; }
    // Until when replies are due: `others` (those of other questions), or the deadline if later.
    std::optional<double> repliesDueUntil(std::optional<double> others) const;

    // A report from the terminal: the outcome when it is the answer, else nothing.
    std::optional<Outcome> take(std::string_view report, double now);
    // A whole repaint when the patience ran out at `now`, else nothing.
    std::optional<Outcome> expire(double now);
    // Another resize came before the answer: what was asked says nothing now.
    void cancel() { waiting_ = false; }

  private:
    bool waiting_ = false;
    double askedAt_ = 0;
    double quiet_ = 0;
    int cursorRow_ = 0;
    int rowsAdded_ = 0;
};

// Whether the terminal is one seen to keep the colours of rows that were only
// erased when it takes a new size (xterm, VTE, st, tmux), by its environment
// or its XTVERSION name. Others may not: kitty gives such rows its own
// colours, mlterm those below the last row written.
bool keepsErasedRowsOnResize(const TerminalEnvironment& environment,
                             const std::optional<std::string>& version);

// The row (from 1) of a cursor position report, "CSI row ; column R"; nothing for anything else.
std::optional<int> reportedCursorRow(std::string_view report);

} // namespace orvex
