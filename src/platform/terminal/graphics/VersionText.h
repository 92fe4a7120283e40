#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace orvex {

// The first two numbers of a version a terminal or tmux gives of itself.
struct Version {
    int major = 0;
    int minor = 0;
    friend auto operator<=>(const Version&, const Version&) = default;
};

// "3.3a" is 3.3, "0.40.1" is 0.40; text that starts with no digit reads as 0.0.
Version versionOf(std::string_view text);

// Terminals spell their own names in either case.
std::string lowerCase(std::string_view text);

} // namespace orvex
