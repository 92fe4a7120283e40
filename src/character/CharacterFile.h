#pragma once

#include "character/CharacterRecord.h"

#include <string>

namespace orvex {

// Writes the record to the named file: the 41 items of the first line, then
// the second line with the rest. Replaces the file whole only once the new
// content is complete. Throws RuntimeError on failure.
void writeCharacterFile(const CharacterRecord& record, const std::string& fileName);

// Reads the named file into the record's 41 first-line fields, each assigned
// as soon as it is read, then the fields of a whole second line. Throws
// RuntimeError on failure; fields read before the failure keep their new values.
void readCharacterFile(CharacterRecord& record, const std::string& fileName);

// Whether the entry of the open directory is a regular file that begins with
// a character file's first line as the writer writes it. A file that cannot
// be read is not one.
bool isCharacterFile(int directoryFd, const std::string& entry);

} // namespace orvex
