#pragma once

#include "character/ByteSource.h"
#include "character/CharacterRecord.h"
#include "character/FieldReference.h"

#include <span>

namespace orvex {

// Reads one line of items in the form the writer gives it: each item a text
// in double quotes or a whole number, as `items` says, commas between them
// (blanks around them are let through) and CR LF at the end. Tells whether
// the line was that; on false the fields may hold part of the line. Never
// throws for what the bytes hold.
bool readWrittenLine(std::span<const FieldReference> items, CharacterRecord& record, ByteSource& source);

} // namespace orvex
