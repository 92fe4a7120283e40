/*
 * Works out, from one cursor position query, how far a taller terminal moved the rows it showed.
 * start() records the old cursor row, the rows added and the time, and returns the bytes to send;
 * then a cursor report given to take(), or expire() once the deadline is reached, ends the wait,
 * so a question yields at most one outcome. A default Outcome asks for a whole repaint.
 */
#include "platform/terminal/KeptRowsCheck.h"

#include "platform/terminal/graphics/VersionText.h"

#include <algorithm>
#include <charconv>

namespace orvex {

std::optional<std::string> KeptRowsCheck::start(int widthBefore, int heightBefore, int width, int height,
                                                std::optional<int> cursorRow, double lastWrite, double now) {
    // Cleared first, so a resize that asks nothing also drops an earlier question.
    waiting_ = false;
    const double quiet = now - lastWrite;
    // A report of row 1 reads as a function key with modifiers (CSI 1 ; m R), so none is asked for.
    if (width != widthBefore || height <= heightBefore || !cursorRow || *cursorRow < 1 ||
        *cursorRow >= heightBefore || quiet < leastQuiet) {
        return std::nullopt;
    }
    waiting_ = true;
    askedAt_ = now;
    quiet_ = quiet;
    cursorRow_ = *cursorRow;
    rowsAdded_ = height - heightBefore;
    return std::string("\x1b[6n");
}

std::optional<KeptRowsCheck::Outcome> KeptRowsCheck::take(std::string_view report, double now) {
    const std::optional<int> row = reportedCursorRow(report);
    // Other reports leave the wait running, so the answer may still follow them.
    if (!waiting_ || !row) {
        return std::nullopt;
    }
    waiting_ = false;
    // The report counts from 1, cursorRow_ from 0: a cursor left at 23 and reported at 30 moved 30
    // - 1 - 23 = 6 rows.
    const int moved = *row - 1 - cursorRow_;
    // Bytes written within a round trip before the resize may have been drawn after it.
    const bool settled = quiet_ > 2 * (now - askedAt_);
    // An answer after 0.04 s needs more than 0.08 s of quiet. A move upwards, or by more than the
    // rows added, does not fit rows coming in at the top.
    if (!settled || moved < 0 || moved > rowsAdded_) {
        return Outcome{};
    }
    return Outcome{true, moved};
}

std::optional<double> KeptRowsCheck::repliesDueUntil(std::optional<double> others) const {
    if (!waiting_) {
        return others;
    }
    return std::max(others.value_or(deadline()), deadline());
}

std::optional<KeptRowsCheck::Outcome> KeptRowsCheck::expire(double now) {
    if (!waiting_ || now < deadline()) {
        return std::nullopt;
    }
    waiting_ = false;
    return Outcome{};
}

bool keepsErasedRowsOnResize(const TerminalEnvironment& environment,
                             const std::optional<std::string>& version) {
    const std::string name = lowerCase(version.value_or(""));
    const bool st = environment.term == "st" || environment.term.starts_with("st-");
    return name.starts_with("xterm(") || name.starts_with("tmux ") ||
           !environment.program.vteVersion.empty() || !environment.program.tmuxPane.empty() || st;
}

std::optional<int> reportedCursorRow(std::string_view report) {
    // The shortest report, ESC [ 1 ; 1 R, has six bytes.
    if (report.size() < 6 || report.substr(0, 2) != "\x1b[" || report.back() != 'R') {
        return std::nullopt;
    }
    const std::string_view numbers = report.substr(2, report.size() - 3);
    int row = 0;
    const auto [end, error] = std::from_chars(numbers.data(), numbers.data() + numbers.size(), row);
    // The end is tested before *end is read, as a number without a semicolon stops there.
    if (error != std::errc{} || end == numbers.data() + numbers.size() || *end != ';' || row < 1) {
        return std::nullopt;
    }
    int column = 0;
    const char* last = numbers.data() + numbers.size();
    const auto [columnEnd, columnError] = std::from_chars(end + 1, last, column);
    if (columnError != std::errc{} || columnEnd != last) {
        return std::nullopt;
    }
    return row;
}

} // namespace orvex
