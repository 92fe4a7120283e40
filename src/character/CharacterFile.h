#pragma once

#include "character/CharacterRecord.h"
#include "character/Files.h"

#include <string>

namespace orvex {

// Writes the record to the named file: the 41 items of the first line, then
// the second line with the rest. Replaces the file whole only once the new
// content is complete. Throws RuntimeError on failure.
void writeCharacterFile(Files& files, const CharacterRecord& record, const std::string& fileName);

// Reads the named file into the record's 41 first-line fields, each assigned
// as soon as it is read, then the fields of a whole second line. Throws
// RuntimeError on failure; fields read before the failure keep their new values.
void readCharacterFile(Files& files, CharacterRecord& record, const std::string& fileName);

} // namespace orvex
