/*
 * Supplies the printer tests with their fixed input and expected output: a filled character record
 * and the bytes of the sheet to compare with. File names are resolved against a directory taken
 * from the environment, so the tests that read data need that variable set.
 */
#include "output/PrinterTestSupport.h"

namespace orvex::testing {

std::string testDataPath(const std::string& name) {
    const char* directory = std::getenv("ORVEX_TEST_DATA");
    // Building a std::string from a null pointer is undefined, so a missing variable ends in an
    // exception that names it.
    if (directory == nullptr) {
        throw std::runtime_error("ORVEX_TEST_DATA is not set");
    }
    return std::string(directory) + "/" + name;
}

std::string expectedSheet() {
    return fileBytes(testDataPath("printer/sheet.txt"));
}

// The fields of printer/character.txt, then the ones a character file does not hold.
CharacterRecord sheetFixtureRecord() {
    CharacterRecord record;
    record.name = "Test Character";
    record.occRcc = "Scout";
    record.alignment = "Good";
    record.hitPoints = 28;
    record.sdc = 36;
    record.mdc = 0;
    record.experienceLevel = 2;
    record.experiencePoints = 950;
    record.age = 19;
    record.chi = 0;
    record.sex = "F";
    // Fractions here are halves, which a float holds exactly.
    record.weight = 62.5f;
    record.height = "170 cm";
    record.landOfOrigin = "North";
    record.birthOrder = "Second";
    record.disposition = "Cheerful";
    record.iq = 11;
    record.me = 14;
    record.ma = 10;
    record.ps = 16;
    record.pp = 18;
    record.pe = 13;
    record.spd = 22;
    record.attacks = 4;
    record.hth = "Brawler";
    record.damageBonus = 1.5f;
    record.strikeBonus = 0.5f;
    record.parryBonus = 2;
    record.dodgeBonus = 2;
    record.rollBonus = -1;
    record.leap = 2.5f;
    record.saveLethalPoison = 2;
    record.saveNonLethalPoison = 2;
    record.saveHarmfulDrugs = 1;
    record.spareNumber = 7;
    addUnstoredFields(record);
    return record;
}

// Changes only the fields below and leaves the rest of the record as it was, including the skill
// slots after the third.
void addUnstoredFields(CharacterRecord& record) {
    record.saveMagicSpell = 12;
    record.saveRitual = -4.5f;
    record.skills[0] = "Climbing 60%";
    record.skills[1] = "Swimming 45%";
    record.skills[2] = "Pick Locks 30%";
    record.cybernetics[0] = "Bionic left arm";
    // Slots 1 to 10 are not touched, so the two entries stand apart with a gap between them.
    record.cybernetics[11] = "Clock calendar";
}

} // namespace orvex::testing
