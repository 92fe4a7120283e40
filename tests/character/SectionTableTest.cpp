#include "character/SectionTable.h"

#include <gtest/gtest.h>

#include <string>

namespace orvex {
namespace {

TEST(SectionTable, SixSectionsWithTheirHeadersTitlesAndScreenVariants) {
    struct Expected {
        std::string_view menuTitle;
        std::size_t entryHeaderLength;
        std::size_t reviewHeaderLength;
        int border;
        bool tonesLast;
        bool hasNote;
        std::size_t fieldCount;
        std::size_t labelWidth;
    };
    const Expected expected[] = {
        {"Occ/Rcc Part 1", 38, 38, 5, false, false, 16, 19},
        {"Occ/Rcc Part 2", 38, 38, 15, true, false, 7, 5},
        {"Hand-to-Hand Combat", 39, 39, 15, false, false, 12, 16},
        {"Saving Throws", 38, 38, 15, false, false, 7, 25},
        {"Skills", 44, 44, 15, false, true, 12, 4},
        {"Cybernetics/Bionics", 49, 45, 15, false, true, 12, 4},
    };
    ASSERT_EQ(sections().size(), 6u);
    for (int number = 1; number <= 6; ++number) {
        const Section& s = section(number);
        const Expected& e = expected[number - 1];
        SCOPED_TRACE(number);
        EXPECT_EQ(s.number, number);
        EXPECT_EQ(s.menuTitle, e.menuTitle);
        EXPECT_EQ(s.entryHeader.size(), e.entryHeaderLength);
        EXPECT_EQ(s.reviewHeader.size(), e.reviewHeaderLength);
        EXPECT_EQ(s.workAreaBorder, e.border);
        EXPECT_EQ(s.tonesLast, e.tonesLast);
        EXPECT_EQ(s.hasNote, e.hasNote);
        ASSERT_EQ(s.fields.size(), e.fieldCount);
        for (const SectionField& field : s.fields) {
            EXPECT_EQ(field.listLabel.size(), e.labelWidth) << field.listLabel;
        }
    }
    EXPECT_EQ(section(2).entryHeader, section(1).entryHeader);
    EXPECT_EQ(section(6).entryHeader.substr(0, 45), section(6).reviewHeader);
}

// Every labelled field of the record is named exactly once: a marker written
// through each entry survives all the later entries.
TEST(SectionTable, NamesEach66FieldOnceAndNothingElse) {
    CharacterRecord record;
    int marker = 0;
    std::size_t textCount = 0;
    for (const Section& s : sections()) {
        for (const SectionField& field : s.fields) {
            ++marker;
            if (field.field.kind() == FieldKind::Number) {
                field.field.number(record) = static_cast<float>(marker);
            } else {
                field.field.text(record) = std::to_string(marker);
                ++textCount;
            }
        }
    }
    EXPECT_EQ(marker, 66);
    EXPECT_EQ(textCount, 9u + 24u);
    marker = 0;
    for (const Section& s : sections()) {
        for (const SectionField& field : s.fields) {
            ++marker;
            if (field.field.kind() == FieldKind::Number) {
                EXPECT_EQ(field.field.number(record), static_cast<float>(marker)) << field.prompt;
            } else {
                EXPECT_EQ(field.field.text(record), std::to_string(marker)) << field.prompt;
            }
        }
    }
    EXPECT_EQ(record.spareNumber, 0);
    // Spot checks that prompts and labels name the same field.
    EXPECT_EQ(record.weight, 12);
    EXPECT_EQ(record.height, "13");
    EXPECT_EQ(record.hth, "24");
    EXPECT_EQ(record.attacks, 25);
    EXPECT_EQ(record.saveRitual, 42);
    EXPECT_EQ(record.skills[0], "43");
    EXPECT_EQ(record.cybernetics[11], "66");
}

} // namespace
} // namespace orvex
