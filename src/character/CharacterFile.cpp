#include "character/CharacterFile.h"

#include "console/Errors.h"

namespace orvex {

// Not built yet: every file operation fails, which the fatal-error screen answers.
void writeCharacterFile(const CharacterRecord&, const std::string& fileName) {
    throw RuntimeError("character files are not available yet: " + fileName);
}

void readCharacterFile(CharacterRecord&, const std::string& fileName) {
    throw RuntimeError("character files are not available yet: " + fileName);
}

} // namespace orvex
