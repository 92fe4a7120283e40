#include "character/SectionTable.h"

#include <gtest/gtest.h>

#include <string>

namespace orvex {
namespace {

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
