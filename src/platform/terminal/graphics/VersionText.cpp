/*
 * Reads a leading major.minor number from a text and lowers its letters, so that terminal and tmux
 * names and versions can be compared.
 */
#include "platform/terminal/graphics/VersionText.h"

#include <algorithm>
#include <cctype>

namespace orvex {

Version versionOf(std::string_view text) {
    Version version;
    int* part = &version.major;
    for (const char c : text) {
        // Parsing stops at the first other character or second point, so "0.35.2)" gives 0.35 and
        // a text without leading digits keeps the default parts. The cap keeps long digit runs
        // from overflowing.
        if (c >= '0' && c <= '9') {
            *part = std::min(*part * 10 + (c - '0'), 100000);
        } else if (c == '.' && part == &version.major) {
            part = &version.minor;
        } else {
            break;
        }
    }
    return version;
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace orvex
