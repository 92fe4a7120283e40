/*
 * Builds a test name from free text by dropping all but letters and digits and capitalising after
 * each gap.
 */
#include "support/TestNames.h"

#include <cctype>

namespace orvex::testing {

std::string testNameOf(std::string_view description) {
    std::string name;
    bool wordStarts = true;
    for (const char character : description) {
        // std::isalnum is undefined for negative values, which a plain char may hold.
        const auto byte = static_cast<unsigned char>(character);
        if (std::isalnum(byte) == 0) {
            wordStarts = true;
            continue;
        }
        name.push_back(wordStarts ? static_cast<char>(std::toupper(byte)) : character);
        wordStarts = false;
    }
    return name.empty() ? "Unnamed" : name;
}

} // namespace orvex::testing
