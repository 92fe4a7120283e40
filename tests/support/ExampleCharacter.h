#pragma once

#include "character/CharacterRecord.h"

#include <string>

namespace orvex::testing {

// The example character of the tests, as the flow tests type it in (no
// skills, no cybernetics, Magic Spell and Ritual 0), the first line of its
// character file and the whole file, CR LF included.
CharacterRecord exampleCharacter();
extern const std::string exampleCharacterLine;
extern const std::string exampleCharacterFile;

// The fields in which two records differ, one "item: value != value" per line; empty when equal.
std::string recordDifferences(const CharacterRecord& actual, const CharacterRecord& expected);

} // namespace orvex::testing
