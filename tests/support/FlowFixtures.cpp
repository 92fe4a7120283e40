/*
 * Turns answers into the keys that enter them, and pads expected text to a full screen row.
 */
#include "support/FlowFixtures.h"

namespace orvex::testing {

std::string typed(std::initializer_list<std::string_view> answers) {
    std::string keys;
    for (const auto answer : answers) {
        keys += answer;
        keys += '\n';
    }
    return keys;
}

std::string typed(const std::vector<std::string>& answers) {
    std::string keys;
    for (const auto& answer : answers) {
        keys += answer + '\n';
    }
    return keys;
}

std::string fullRow(std::string_view row) {
    std::string padded(row);
    // Longer text is returned uncut, so comparing it with a real row fails instead of hiding the
    // excess.
    if (padded.size() < 80) {
        padded.append(80 - padded.size(), ' ');
    }
    return padded;
}

} // namespace orvex::testing
