#pragma once

#include "character/ByteSource.h"
#include "character/CharacterRecord.h"
#include "character/FieldReference.h"
#include "console/Errors.h"

#include <array>
#include <string>

namespace orvex {

inline constexpr std::size_t characterItemCount = 41;

// The items of a character file in file order; the reader and the writer both follow it.
extern const std::array<FieldReference, characterItemCount> characterItems;

// The one line of a character file, CR LF included: the items separated by
// commas, texts in double quotes, numbers as numberText. A double quote inside
// a text is written as an apostrophe and a byte 26 as a blank, so that every
// line written reads back as 41 items; the record is not changed.
std::string characterLine(const CharacterRecord& record);

// Why bytes do not read as a character file ("it ends before item 12").
class UnreadableItems : public RuntimeError {
  public:
    using RuntimeError::RuntimeError;
};

// Reads the 41 items from `source` into the record, assigning each field as
// soon as its item is read. Throws UnreadableItems when the bytes end before
// an item begins, a number lies beyond single precision or an item is longer
// than 16 MiB (no memory is spent on absurd files); the fields read
// before that keep their new values.
void readCharacterItems(CharacterRecord& record, ByteSource& source);

} // namespace orvex
