#pragma once

#include "screens/Next.h"

#include <string_view>

namespace orvex {

struct Program;

// The one answer to every run-time error: the message band, with the
// failure's reason (UTF-8) on the row under the status bar, then the menu.
Next fatalErrorScreen(Program& program, std::string_view reason);

} // namespace orvex
