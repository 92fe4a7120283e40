#pragma once

#include <array>
#include <string>

namespace orvex {

// The one game character of the run. Every text is code page 437 bytes;
// every number is single precision. Nothing ever clears it.
struct CharacterRecord {
    // Occ/Rcc Part 1
    std::string name;
    std::string occRcc;
    std::string alignment;
    float hitPoints = 0;
    float sdc = 0;
    float mdc = 0;
    float experienceLevel = 0;
    float experiencePoints = 0;
    float age = 0;
    float chi = 0;
    std::string sex;
    float weight = 0;
    std::string height;
    std::string landOfOrigin;
    std::string birthOrder;
    std::string disposition;

    // Occ/Rcc Part 2: the seven attributes
    float iq = 0;
    float me = 0;
    float ma = 0;
    float ps = 0;
    float pp = 0;
    float pe = 0;
    float spd = 0;

    // Hand-to-Hand Combat
    std::string hth;
    float attacks = 0;
    float damageBonus = 0;
    float strikeBonus = 0;
    float parryBonus = 0;
    float dodgeBonus = 0;
    float rollBonus = 0;
    float leap = 0;
    float knockOut = 0;
    float stun = 0;
    float critical = 0;
    float death = 0;

    // Saving Throws
    float saveLethalPoison = 0;
    float saveNonLethalPoison = 0;
    float saveHarmfulDrugs = 0;
    float saveInsanity = 0;
    float savePsionics = 0;
    float saveMagicSpell = 0;
    float saveRitual = 0;

    static constexpr std::size_t lineCount = 12;
    std::array<std::string, lineCount> skills;
    std::array<std::string, lineCount> cybernetics;

    // Item 41 of a character file: no screen shows it; it passes from a read to the next write.
    float spareNumber = 0;

    friend bool operator==(const CharacterRecord&, const CharacterRecord&) = default;
};

} // namespace orvex
