#pragma once

#include "screens/Next.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace orvex {

struct Program;

// The one answer to every run-time error: the message band, with the
// failure's reason (UTF-8) on the row under the status bar, then the menu.
// A reason too long for the row has its `shortenable` part (a file name in
// it) shortened in the middle, so that the cause after it stays in sight.
Next fatalErrorScreen(Program& program, std::string_view reason, std::string_view shortenable = {});

// `text` with `part` of it shortened in its middle to "..." so that the whole
// takes at most `width` columns where it can; code page 437, a byte a column.
std::string shortenedToFit(std::string_view text, std::string_view part, std::size_t width);

} // namespace orvex
