/*
 * Holds one example character in three forms that must agree: the comma-separated line, the whole
 * file built on that line, and the filled record. A change to a value in one form has to be made
 * in the others too. The comparison walks the item lists of both file lines, so a mismatch is
 * reported by line and item number, and then compares the records as a whole.
 */
#include "support/ExampleCharacter.h"

#include "character/CharacterItems.h"

#include <sstream>

namespace orvex::testing {

const std::string exampleCharacterLine =
    "\"Test Character\",\"Scout\",\"Good\",28,36,0,2,950,19,0,\"F\",62.5,\"170 cm\",\"North\",\"Second\","
    "\"Cheerful\",11,14,10,16,18,13,22,4,\"Brawler\",1.5,.5,2,2,-1,0,0,0,0,0,2,2,1,0,0,0\r\n";

// Built from exampleCharacterLine, which must stay defined above it: within one source file, such
// objects are initialised in order of definition.
const std::string exampleCharacterFile =
    exampleCharacterLine + "0,0,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
                           "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";

// The items that are 0 in exampleCharacterLine, such as item 6, are not set here; they keep what a
// new CharacterRecord holds.
CharacterRecord exampleCharacter() {
    CharacterRecord r;
    r.name = "Test Character";
    r.occRcc = "Scout";
    r.alignment = "Good";
    r.hitPoints = 28;
    r.sdc = 36;
    r.experienceLevel = 2;
    r.experiencePoints = 950;
    r.age = 19;
    r.sex = "F";
    r.weight = 62.5f;
    r.height = "170 cm";
    r.landOfOrigin = "North";
    r.birthOrder = "Second";
    r.disposition = "Cheerful";
    r.iq = 11;
    r.me = 14;
    r.ma = 10;
    r.ps = 16;
    r.pp = 18;
    r.pe = 13;
    r.spd = 22;
    r.attacks = 4;
    r.hth = "Brawler";
    r.damageBonus = 1.5f;
    r.strikeBonus = 0.5f;
    r.parryBonus = 2;
    r.dodgeBonus = 2;
    r.rollBonus = -1;
    r.saveLethalPoison = 2;
    r.saveNonLethalPoison = 2;
    r.saveHarmfulDrugs = 1;
    return r;
}

namespace {

template <std::size_t count>
void describeDifferences(std::ostringstream& out, const std::array<FieldReference, count>& items,
                         const char* line, const CharacterRecord& actual, const CharacterRecord& expected) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const FieldReference& item = items[i];
        if (item.kind() == FieldKind::Text && item.text(actual) != item.text(expected)) {
            out << line << " item " << i + 1 << ": \"" << item.text(actual) << "\" != \""
                << item.text(expected) << "\"\n";
        }
        // Numbers are compared exactly, without a tolerance.
        if (item.kind() == FieldKind::Number && item.number(actual) != item.number(expected)) {
            out << line << " item " << i + 1 << ": " << item.number(actual) << " != " << item.number(expected)
                << "\n";
        }
    }
}

} // namespace

std::string recordDifferences(const CharacterRecord& actual, const CharacterRecord& expected) {
    std::ostringstream out;
    // Nine significant digits tell any two different floats apart, so a reported pair does not
    // print as the same number.
    out.precision(9);
    describeDifferences(out, characterItems, "first line", actual, expected);
    describeDifferences(out, secondLineItems, "second line", actual, expected);
    // Catches a field missing from both item lists, which the loops above cannot see.
    if (out.str().empty() && actual != expected) {
        out << "fields that neither line names differ\n";
    }
    return out.str();
}

} // namespace orvex::testing
