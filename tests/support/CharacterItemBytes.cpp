/*
 * Builds records and raw file lines for tests of reading character items. filledRecord gives a
 * record of old values, readBytes reads bytes over it, and what still holds an old value was not
 * read. The item functions cut the example line apart and join it again with one item changed.
 */
#include "support/CharacterItemBytes.h"

#include "character/CharacterItems.h"
#include "support/ExampleCharacter.h"

namespace orvex::testing {

CharacterRecord filledRecord() {
    CharacterRecord record;
    // Walks the item table, so a field added there is filled without a change here.
    for (const FieldReference& item : characterItems) {
        if (item.kind() == FieldKind::Text) {
            item.text(record) = "old";
        } else {
            item.number(record) = 99;
        }
    }
    record.saveMagicSpell = 12;
    record.saveRitual = 16;
    record.skills[0] = "Climbing";
    record.cybernetics[11] = "Bionic arm";
    return record;
}

// The record is taken by value, so the caller's own stays as it was.
CharacterRecord readBytes(const std::string& bytes, CharacterRecord record) {
    ByteSource source(bytes);
    readCharacterItems(record, source);
    return record;
}

std::vector<std::string> exampleItems() {
    std::vector<std::string> items;
    // Drops the closing "\r\n". The split below ignores quotes, so the example's texts must hold
    // no commas.
    std::string line = exampleCharacterLine.substr(0, exampleCharacterLine.size() - 2);
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1) {
        items.push_back(line.substr(start, comma - start));
    }
    items.push_back(line.substr(start));
    return items;
}

std::string joined(const std::vector<std::string>& items, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i > 0 ? separator : "") + items[i];
    }
    return text;
}

std::string exampleWithItem(std::size_t number, const std::string& raw) {
    std::vector<std::string> items = exampleItems();
    // Numbers start at 1. For 0 the subtraction wraps to a huge index, and at() throws.
    items.at(number - 1) = raw;
    return joined(items, ",") + "\r\n";
}

CharacterRecord exampleKeepingSecondLineFields() {
    CharacterRecord expected = exampleCharacter();
    const CharacterRecord old = filledRecord();
    expected.saveMagicSpell = old.saveMagicSpell;
    expected.saveRitual = old.saveRitual;
    expected.skills = old.skills;
    expected.cybernetics = old.cybernetics;
    return expected;
}

} // namespace orvex::testing
