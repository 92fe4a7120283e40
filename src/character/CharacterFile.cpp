/*
 * Saves a character record by building its whole content before the file is replaced, and loads
 * one item by item, turning unreadable content into an error that names the file.
 */
#include "character/CharacterFile.h"

#include "character/CharacterItems.h"

namespace orvex {

void writeCharacterFile(Files& files, const CharacterRecord& record, const std::string& fileName) {
    files.replace(fileName, characterFileContent(record));
}

void readCharacterFile(Files& files, CharacterRecord& record, const std::string& fileName) {
    const std::unique_ptr<ByteSource> source = files.open(fileName);
    // Other errors pass through unchanged.
    try {
        readCharacterItems(record, *source);
    } catch (const UnreadableItems& reason) {
        throw RuntimeError("cannot read " + files.quotedName(fileName) + ": " + reason.what(),
                           files.quotedName(fileName));
    }
}

} // namespace orvex
