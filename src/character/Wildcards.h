#pragma once

#include <string_view>

namespace orvex {

// "*" matches any run of characters, "?" any one; everything else itself.
bool matchesWildcards(std::string_view pattern, std::string_view name);

} // namespace orvex
