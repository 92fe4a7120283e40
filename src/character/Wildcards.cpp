/*
 * Matches a whole name against a wildcard pattern in a loop that returns to the latest star on a
 * mismatch.
 */
#include "character/Wildcards.h"

namespace orvex {

bool matchesWildcards(std::string_view pattern, std::string_view name) {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starAt = std::string_view::npos; // the last "*" seen, and where its run began
    std::size_t runStart = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            runStart = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (starAt != std::string_view::npos) {
            // Lets the star take one more character: "*ab" against "aab" fails at the second "a",
            // then matches from index 1.
            p = starAt + 1;
            n = ++runStart;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

} // namespace orvex
