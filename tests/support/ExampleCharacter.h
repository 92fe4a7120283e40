#pragma once

#include "character/CharacterRecord.h"

#include <string>

namespace orvex::testing {

// The example character and the one line of its character file, CR LF included.
CharacterRecord exampleCharacter();
extern const std::string exampleCharacterLine;

// The fields in which two records differ, one "name: value != value" per line; empty when equal.
std::string recordDifferences(const CharacterRecord& actual, const CharacterRecord& expected);

} // namespace orvex::testing
