#pragma once

#include "character/CharacterRecord.h"

#include <string>

namespace orvex {

// Writes the 41 stored fields of the record to the named file, replacing it
// whole only once the new content is complete. Throws RuntimeError on failure.
void writeCharacterFile(const CharacterRecord& record, const std::string& fileName);

// Reads the named file into the record's 41 stored fields, each assigned as
// soon as it is read. Throws RuntimeError on failure; fields read before the
// failure keep their new values.
void readCharacterFile(CharacterRecord& record, const std::string& fileName);

} // namespace orvex
