#include "support/PrinterTestSupport.h"

#include "support/ExampleCharacter.h"

namespace orvex::testing {

std::string testDataPath(const std::string& name) {
    const char* directory = std::getenv("ORVEX_TEST_DATA");
    if (directory == nullptr) {
        throw std::runtime_error("ORVEX_TEST_DATA is not set");
    }
    return std::string(directory) + "/" + name;
}

std::string expectedSheet() {
    return fileBytes(testDataPath("printer/sheet.txt"));
}

// The fields of printer/character.txt: the example character with two items
// of its own, then the ones a character file does not hold.
CharacterRecord sheetFixtureRecord() {
    CharacterRecord record = exampleCharacter();
    record.leap = 2.5f;
    record.spareNumber = 7;
    addUnstoredFields(record);
    return record;
}

void addUnstoredFields(CharacterRecord& record) {
    record.saveMagicSpell = 12;
    record.saveRitual = -4.5f;
    record.skills[0] = "Climbing 60%";
    record.skills[1] = "Swimming 45%";
    record.skills[2] = "Pick Locks 30%";
    record.cybernetics[0] = "Bionic left arm";
    record.cybernetics[11] = "Clock calendar";
}

} // namespace orvex::testing
