#pragma once

#include <string_view>

namespace orvex {

// What the terminal device sends to take the terminal over: the alternate
// screen (the shell's screen comes back at the end), autowrap off (the last
// cell must not scroll), line feed without carriage return, bracketed paste
// on, cursor hidden.
inline constexpr std::string_view enterSequence = "\x1b[?1049h\x1b[?7l\x1b[20l\x1b[?2004h\x1b[?25l";

// What gives the terminal back as the device found it, also from a signal
// handler: attributes off, bracketed paste off, autowrap on, cursor shown,
// the shell's screen and cursor back. A terminal without an alternate screen
// keeps the picture, and the shell goes on under it on the bottom row.
inline constexpr std::string_view leaveSequence = "\x1b[0m\x1b[?2004l\x1b[?7h\x1b[?25h\x1b[999;1H\x1b[?1049l";

} // namespace orvex
