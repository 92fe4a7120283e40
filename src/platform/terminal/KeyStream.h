#pragma once

#include "platform/terminal/KeyParser.h"

#include <optional>
#include <string_view>
#include <vector>

namespace orvex {

// The terminal's bytes as they arrive over time: the keys and reports in them,
// and when what is held is to be taken as it stands. While a reply to one of
// the program's own queries may still come, the start of an escape sequence
// is held for it, so that a reply split over a slow link is never typed, and
// an Esc that begins one is not the Esc key.
class KeyStream {
  public:
    // Replies are due until `until` (nothing: none is due).
    void expectRepliesUntil(std::optional<double> until) { repliesUntil_ = until; }

    void feed(std::string_view bytes, double now, std::vector<TerminalInput>& out);
    // When what is held is taken as it stands, unless more bytes come; nothing when nothing is held.
    std::optional<double> deadline() const;
    // Takes what is held as it stands, once `now` has reached the deadline.
    void tick(double now, std::vector<TerminalInput>& out);
    // No more bytes will come.
    void end(std::vector<TerminalInput>& out) { parser_.timeOut(out); }

  private:
    KeyParser parser_;
    double lastBytesAt_ = 0;
    std::optional<double> repliesUntil_;
};

} // namespace orvex
