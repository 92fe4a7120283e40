#pragma once

#include "character/ByteSource.h"
#include "character/CharacterRecord.h"
#include "character/FieldReference.h"
#include "text/Errors.h"

#include <array>
#include <string>

namespace orvex {

inline constexpr std::size_t characterItemCount = 41;
inline constexpr std::size_t secondLineItemCount = 26;

// No character file comes near it; a file that does is refused rather than read into memory whole.
inline constexpr std::size_t maximumItemLength = std::size_t{16} << 20;

// The items of a character file's first line in file order; the reader and the writer both follow it.
extern const std::array<FieldReference, characterItemCount> characterItems;

// The items of its second line: the fields the first line has no room for.
// Older copies of the program read the first line alone and never see it.
extern const std::array<FieldReference, secondLineItemCount> secondLineItems;

// The first line of a character file, CR LF included: the items separated by
// commas, texts in double quotes, numbers as numberText. A double quote inside
// a text is written as an apostrophe and a byte 26 as a blank, so that every
// line written reads back item for item; the record is not changed.
std::string characterFileLine(const CharacterRecord& record);
// The second line, written the same way.
std::string secondCharacterLine(const CharacterRecord& record);
// Both lines: what a character file holds.
std::string characterFileContent(const CharacterRecord& record);

// Why bytes do not read as a character file ("it ends before item 12").
class UnreadableItems : public RuntimeError {
  public:
    using RuntimeError::RuntimeError;
};

// Reads the 41 items of the first line from `source` into the record,
// assigning each field as soon as its item is read. Throws UnreadableItems
// when the bytes end before an item begins, a number lies beyond single
// precision or an item is longer than maximumItemLength; the fields read
// before that keep their new values. A second line is applied only when the
// whole of it reads as written (readWrittenLine); otherwise, and when there is
// none, its fields keep their values.
void readCharacterItems(CharacterRecord& record, ByteSource& source);

// Whether the bytes begin with a first line in the form the writer gives it.
// The reader takes much more (bare texts, words read as 0, items on lines of
// their own), so that any long line of prose would pass for a character file.
bool beginsWithCharacterLine(ByteSource& source);

} // namespace orvex
