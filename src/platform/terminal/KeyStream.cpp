/*
 * Sets the parser's held bytes against the clock: each feed() restarts the quiet time, and tick()
 * has them taken as they stand once the deadline is reached.
 */
#include "platform/terminal/KeyStream.h"

#include <algorithm>

namespace orvex {

void KeyStream::feed(std::string_view bytes, double now, std::vector<TerminalInput>& out) {
    parser_.feed(bytes, out);
    lastBytesAt_ = now;
}

std::optional<double> KeyStream::deadline() const {
    if (!parser_.waitingForMore()) {
        return std::nullopt;
    }
    const double quiet = lastBytesAt_ + parser_.quietTime();
    if (repliesUntil_ && parser_.mayBeginReply()) {
        // The later of the two, so an expired reply window never shortens the quiet time.
        return std::max(quiet, *repliesUntil_);
    }
    return quiet;
}

void KeyStream::tick(double now, std::vector<TerminalInput>& out) {
    const std::optional<double> due = deadline();
    if (due && now >= *due) {
        parser_.timeOut(out);
    }
}

} // namespace orvex
