/*
 * Ties the fields of the character record to the wording, border colour and flags they are shown
 * with, one table entry for each section of the sheet. The entries hold pointers to members and no
 * values, so the table is the same whatever a record contains; a caller supplies the record when
 * it reads or sets a field. The table is built on the first call to sections(), and section()
 * picks from that same table by position. An entry's position and the number written in it must
 * therefore agree, and sections cannot be reordered without renumbering.
 */
#include "character/SectionTable.h"

#include <array>

namespace orvex {

namespace {

constexpr std::string_view partOneHeader = "->   Part I.. OCC/RCC Powers/Abilities";

// Makes the twelve fields of a section of numbered lines, for the skills and for the cybernetics.
// Both arrays are as long as lineCount is now; a larger lineCount without longer arrays would make
// the loop index past their ends.
std::vector<SectionField> lineFields(FieldReference::Lines CharacterRecord::*lines) {
    // clang-format off
    static constexpr std::array<std::string_view, 12> prompts = {"1:", "2:", "3:", "4:",  "5:",  "6:",
                                                                 "7:", "8:", "9:", "10:", "11:", "12:"};
    // Each label is four characters wide, "1 : " as well as "10: ", so that the values behind them
    // start in one column.
    static constexpr std::array<std::string_view, 12> labels = {"1 : ", "2 : ", "3 : ", "4 : ", "5 : ", "6 : ",
                                                                "7 : ", "8 : ", "9 : ", "10: ", "11: ", "12: "};
    // clang-format on
    std::vector<SectionField> fields;
    for (std::size_t line = 0; line < CharacterRecord::lineCount; ++line) {
        fields.push_back({prompts[line], labels[line], FieldReference(lines, line)});
    }
    return fields;
}

// Labels are padded to one width within a section, 19 characters in section 1 and 5 in section 2;
// a new field needs the same width to keep the values aligned.
std::array<Section, 6> buildSections() {
    using R = CharacterRecord;
    // clang-format off
    return {{
        {1, "Occ/Rcc Part 1", partOneHeader, partOneHeader, 5, false, false,
         {
             {"Name", "Name             : ", &R::name},
             {"Occ/Rcc", "Occ/Rcc          : ", &R::occRcc},
             {"Alignment", "Alignment        : ", &R::alignment},
             {"HP", "HP               : ", &R::hitPoints},
             {"SDC", "SDC              : ", &R::sdc},
             {"MDC", "MDC              : ", &R::mdc},
             {"Experience Level", "Experience Level : ", &R::experienceLevel},
             {"Exp.", "Exp.             : ", &R::experiencePoints},
             {"Age", "Age              : ", &R::age},
             {"Chi", "Chi              : ", &R::chi},
             {"Sex", "Sex              : ", &R::sex},
             {"Weight", "Weight           : ", &R::weight},
             {"Height", "Height           : ", &R::height},
             {"Land of Origin", "Land of Origin   : ", &R::landOfOrigin},
             {"Birth Order", "Birth Order      : ", &R::birthOrder},
             {"Disposition", "Disposition      : ", &R::disposition},
         }},
        {2, "Occ/Rcc Part 2", partOneHeader, partOneHeader, 15, true, false,
         {
             {"IQ", "IQ : ", &R::iq},
             {"ME", "ME : ", &R::me},
             {"MA", "MA : ", &R::ma},
             {"PS", "PS : ", &R::ps},
             {"PP", "PP : ", &R::pp},
             {"PE", "PE : ", &R::pe},
             {"spd", "spd: ", &R::spd},
         }},
        {3, "Hand-to-Hand Combat", "->   Part II... Hand-to-Hand Combat    ",
         "->   Part II... Hand-to-Hand Combat    ", 15, false, false,
         {
             {"HTH", "HTH           : ", &R::hth},
             {"No. of attacks", "No. of attacks: ", &R::attacks},
             {"Damage+", "Damage+       : ", &R::damageBonus},
             {"Strike+", "Strike+       : ", &R::strikeBonus},
             {"Parry+", "Parry+        : ", &R::parryBonus},
             {"Dodge+", "Dodge+        : ", &R::dodgeBonus},
             {"Roll+", "Roll+         : ", &R::rollBonus},
             {"Leap", "Leap          : ", &R::leap},
             {"Knock Out", "Knock Out     : ", &R::knockOut},
             {"Stun", "Stun          : ", &R::stun},
             {"Critical", "Critical      : ", &R::critical},
             {"Death", "Death         : ", &R::death},
         }},
        {4, "Saving Throws", "->   Part III... Saving Throws...     ", "->   Part III... Saving Throws...     ", 15,
         false, false,
         {
             {"Lethal Poison:(14)", "Lethal Poison:(14)     : ", &R::saveLethalPoison},
             {"Non-Lethal Poison:(16)", "Non-Lethal Poison:(16) : ", &R::saveNonLethalPoison},
             {"Harmful Drugs:(15)", "Harmful Drugs:(15)     : ", &R::saveHarmfulDrugs},
             {"Insanity:(12)", "Insanity:(12)          : ", &R::saveInsanity},
             {"Psionics", "Psionics               : ", &R::savePsionics},
             {"Magic Spell:(12)", "Magic Spell:(12)       : ", &R::saveMagicSpell},
             {"Ritual:(16)", "Ritual:(16)            : ", &R::saveRitual},
         }},
        {5, "Skills", "->   Part IV.. Skills (Including Magic)     ", "->   Part IV.. Skills (Including Magic)     ",
         15, false, true, lineFields(&R::skills)},
        {6, "Cybernetics/Bionics", "->   Part V... Cybernetics/Bionics               ",
         "->   Part V... Cybernetics/Bionics           ", 15, false, true, lineFields(&R::cybernetics)},
    }};
    // clang-format on
}

} // namespace

// The static table lives until the program ends, so the span and references into it stay valid
// after the call.
std::span<const Section> sections() {
    static const std::array<Section, 6> table = buildSections();
    return table;
}

// The number must be 1 to 6, since it is not checked here: 3 gives element 2, while 0 would wrap
// to a huge index.
const Section& section(int number) {
    return sections()[static_cast<std::size_t>(number - 1)];
}

} // namespace orvex
