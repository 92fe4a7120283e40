#pragma once

#include "character/CharacterRecord.h"

#include <string>

namespace orvex::testing {

// The example character of the tests, as the flow tests type it in, and the
// one line of its character file, CR LF included.
CharacterRecord exampleCharacter();
extern const std::string exampleCharacterLine;

// The stored items in which two records differ, one "item N: value != value"
// per line, and a last line when fields that no file stores differ; empty when equal.
std::string recordDifferences(const CharacterRecord& actual, const CharacterRecord& expected);

} // namespace orvex::testing
