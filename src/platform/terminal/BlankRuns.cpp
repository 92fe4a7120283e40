/*
 * Tallies the grid's blanks by look and writes the sequences that erase runs of them. The length
 * of an erase comes from building it, so a cost reckoned beforehand agrees with what is sent.
 */
#include "platform/terminal/BlankRuns.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace orvex {

std::vector<CommonBlank> blanksByCount(const TerminalGrid& grid) {
    // A picture has few colours: a short list does, and a blank mostly looks as the one before it.
    std::vector<CommonBlank> counts;
    // An index rather than an iterator, since push_back may move the entries; the size check below
    // covers the list while it is empty.
    std::size_t last = 0;
    for (int row = 0; row < grid.height(); ++row) {
        for (int column = 0; column < grid.width(); ++column) {
            const TerminalCell& cell = grid.at(row, column);
            if (!isBlank(cell)) {
                continue;
            }
            if (last < counts.size() && sameBlankLook(counts[last].cell, cell)) {
                ++counts[last].count;
                continue;
            }
            auto found = std::find_if(counts.begin(), counts.end(), [&](const CommonBlank& entry) {
                return sameBlankLook(entry.cell, cell);
            });
            if (found == counts.end()) {
                counts.push_back(CommonBlank{cell, 1});
                last = counts.size() - 1;
            } else {
                ++found->count;
                last = static_cast<std::size_t>(found - counts.begin());
            }
        }
    }
    // Stable, so that looks of equal count stay in the order the grid first showed them, and the
    // same grid gives the same list.
    std::stable_sort(counts.begin(), counts.end(),
                     [](const CommonBlank& a, const CommonBlank& b) { return a.count > b.count; });
    return counts;
}

void appendErase(std::string& out, int count, bool toTheEnd) {
    if (toTheEnd) {
        out += "\x1b[K";
        return;
    }
    out += "\x1b[";
    // One is the default and is left out: 1 gives ESC [ X, 12 gives ESC [ 12 X. The count must be
    // at least 1, as terminals take 0 for 1.
    if (count != 1) {
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
        out.append(digits, end);
    }
    out += 'X';
}

std::size_t eraseLength(int count, bool toTheEnd) {
    std::string sequence;
    appendErase(sequence, count, toTheEnd);
    return sequence.size();
}

} // namespace orvex
