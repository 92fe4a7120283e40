#pragma once

#include "character/FieldReference.h"

#include <span>
#include <string_view>
#include <vector>

namespace orvex {

// One field of a section: its prompt on the entry form and its label in the
// review list, the viewer and the printed sheet.
struct SectionField {
    std::string_view prompt;    // "Name"; the line input adds "? "
    std::string_view listLabel; // "Name             : "; the value follows directly
    FieldReference field;
};

// One of the six sections of the character sheet.
struct Section {
    int number;                    // 1 to 6, as the section editor's menu numbers them
    std::string_view menuTitle;    // "Occ/Rcc Part 1"
    std::string_view entryHeader;  // the entry form's header
    std::string_view reviewHeader; // the review screen's and the viewer page's header
    int workAreaBorder;            // 5 for the first page of Part I, else 15
    bool tonesLast;                // the second page of Part I sounds its tones after clearing
    bool hasNote;                  // skills and cybernetics open with "Enter up to 12 lines.."
    std::vector<SectionField> fields;
};

inline constexpr std::string_view sectionNote = "Enter up to 12 lines..";

// The six sections in order; sections()[k - 1] is section k.
std::span<const Section> sections();
const Section& section(int number);

} // namespace orvex
