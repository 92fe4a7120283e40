#pragma once

#include "character/CharacterRecord.h"
#include "character/Files.h"

#include <string>

namespace orvex {

// Writes the 41 stored fields of the record to the named file, replacing it
// whole only once the new content is complete. Throws RuntimeError on failure.
void writeCharacterFile(Files& files, const CharacterRecord& record, const std::string& fileName);

// Reads the named file into the record's 41 stored fields, each assigned as
// soon as it is read. Throws RuntimeError on failure; fields read before the
// failure keep their new values.
void readCharacterFile(Files& files, CharacterRecord& record, const std::string& fileName);

} // namespace orvex
