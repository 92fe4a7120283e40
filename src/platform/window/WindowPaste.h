#pragma once

#include "console/Key.h"

#include <string_view>
#include <vector>

namespace orvex {

// The keys that pasted UTF-8 text types, as a bracketed paste does in a
// terminal: CR, LF and CR LF end a line with Enter, a tab is a tab, a Ctrl+C
// is a Break, other control characters do nothing, and a character that code
// page 437 lacks is refused (the console beeps once for a burst of them).
std::vector<Key> pastedKeys(std::string_view text);

} // namespace orvex
