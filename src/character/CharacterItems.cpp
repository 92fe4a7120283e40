/*
 * Writes and reads the two lines of a character file, with two ordered lists of record fields as
 * the shared description of the format. The first line is read leniently, item by item and
 * straight into the record, accepting quoted or bare text and several separators. The second line
 * is tried only after a proper end of the first and goes through a scratch record. All reading
 * moves one ByteSource forward, so each helper must leave it exactly where the next one begins.
 */
#include "character/CharacterItems.h"

#include "character/WrittenLine.h"
#include "text/NumberText.h"

#include <algorithm>
#include <span>

namespace orvex {

// The order is the file format: moving an entry would send the items of existing files into the
// wrong fields. Error messages count from 1, so hitPoints is item 4.
const std::array<FieldReference, characterItemCount> characterItems = {
    &CharacterRecord::name,
    &CharacterRecord::occRcc,
    &CharacterRecord::alignment,
    &CharacterRecord::hitPoints,
    &CharacterRecord::sdc,
    &CharacterRecord::mdc,
    &CharacterRecord::experienceLevel,
    &CharacterRecord::experiencePoints,
    &CharacterRecord::age,
    &CharacterRecord::chi,
    &CharacterRecord::sex,
    &CharacterRecord::weight,
    &CharacterRecord::height,
    &CharacterRecord::landOfOrigin,
    &CharacterRecord::birthOrder,
    &CharacterRecord::disposition,
    &CharacterRecord::iq,
    &CharacterRecord::me,
    &CharacterRecord::ma,
    &CharacterRecord::ps,
    &CharacterRecord::pp,
    &CharacterRecord::pe,
    &CharacterRecord::spd,
    &CharacterRecord::attacks,
    &CharacterRecord::hth,
    &CharacterRecord::damageBonus,
    &CharacterRecord::strikeBonus,
    &CharacterRecord::parryBonus,
    &CharacterRecord::dodgeBonus,
    &CharacterRecord::rollBonus,
    &CharacterRecord::leap,
    &CharacterRecord::knockOut,
    &CharacterRecord::stun,
    &CharacterRecord::critical,
    &CharacterRecord::death,
    &CharacterRecord::saveLethalPoison,
    &CharacterRecord::saveNonLethalPoison,
    &CharacterRecord::saveHarmfulDrugs,
    &CharacterRecord::saveInsanity,
    &CharacterRecord::savePsionics,
    &CharacterRecord::spareNumber,
};

// Two saves, then twelve skills and twelve cybernetics, 26 items in all; here too the order is the
// format.
const std::array<FieldReference, secondLineItemCount> secondLineItems = {
    &CharacterRecord::saveMagicSpell,
    &CharacterRecord::saveRitual,
    FieldReference{&CharacterRecord::skills, 0},
    FieldReference{&CharacterRecord::skills, 1},
    FieldReference{&CharacterRecord::skills, 2},
    FieldReference{&CharacterRecord::skills, 3},
    FieldReference{&CharacterRecord::skills, 4},
    FieldReference{&CharacterRecord::skills, 5},
    FieldReference{&CharacterRecord::skills, 6},
    FieldReference{&CharacterRecord::skills, 7},
    FieldReference{&CharacterRecord::skills, 8},
    FieldReference{&CharacterRecord::skills, 9},
    FieldReference{&CharacterRecord::skills, 10},
    FieldReference{&CharacterRecord::skills, 11},
    FieldReference{&CharacterRecord::cybernetics, 0},
    FieldReference{&CharacterRecord::cybernetics, 1},
    FieldReference{&CharacterRecord::cybernetics, 2},
    FieldReference{&CharacterRecord::cybernetics, 3},
    FieldReference{&CharacterRecord::cybernetics, 4},
    FieldReference{&CharacterRecord::cybernetics, 5},
    FieldReference{&CharacterRecord::cybernetics, 6},
    FieldReference{&CharacterRecord::cybernetics, 7},
    FieldReference{&CharacterRecord::cybernetics, 8},
    FieldReference{&CharacterRecord::cybernetics, 9},
    FieldReference{&CharacterRecord::cybernetics, 10},
    FieldReference{&CharacterRecord::cybernetics, 11},
};

namespace {

// Lies outside 0 to 255, so bytes must stay int until they are compared with it.
constexpr int end = ByteSource::end;

// Keeps a damaged file from filling the memory. An item of exactly maximumItemLength bytes still
// passes; the next byte throws.
void append(std::string& item, int c) {
    if (item.size() >= maximumItemLength) {
        throw UnreadableItems("an item is longer than 16 MiB");
    }
    item.push_back(static_cast<char>(c));
}

// A text item as it can be written and read back: no quote to end it early, no end mark.
std::string writableText(std::string text) {
    // Both changes keep the length but not the text: 5" blade is written, and read back, as 5'
    // blade.
    std::replace(text.begin(), text.end(), '"', '\'');
    std::replace(text.begin(), text.end(), '\x1a', ' ');
    return text;
}

// Takes spaces only; a tab in front of bare text is removed later by readBareText.
void skipBlanks(ByteSource& source) {
    while (source.peek() == ' ') {
        source.skip();
    }
}

// From after the opening quote to the closing one, which is taken; everything between is the text.
std::string readQuotedText(ByteSource& source) {
    // The caller has already seen the opening quote. Commas and line ends inside the quotes belong
    // to the text, and a missing closing quote is no error: the text then runs to the end of the
    // source.
    source.skip();
    std::string text;
    for (int c = source.peek(); c != end; c = source.peek()) {
        source.skip();
        if (c == '"') {
            break;
        }
        append(text, c);
    }
    return text;
}

// Collects an unquoted item up to a comma, a CR or (for numbers) a blank. An LF
// does not end it, and neither does a CR right behind an LF; such a CR is dropped.
std::string readBareItem(ByteSource& source, bool blankEnds, bool keepLineFeeds) {
    // The character that ends the item is not taken; finishItem deals with it. With keepLineFeeds
    // off, A, LF, CR, B gives "AB": the LF is dropped and protects the CR behind it.
    std::string item;
    bool afterLineFeed = false;
    for (int c = source.peek(); c != end && c != ','; c = source.peek()) {
        if ((c == '\r' && !afterLineFeed) || (c == ' ' && blankEnds)) {
            break;
        }
        source.skip();
        if (c == '\r') {
            // The protection covers one CR, so a second one in a row ends the item.
            afterLineFeed = false;
            continue;
        }
        afterLineFeed = c == '\n';
        if (!afterLineFeed || keepLineFeeds) {
            append(item, c);
        }
    }
    return item;
}

std::string readBareText(ByteSource& source) {
    const std::string item = readBareItem(source, false, false);
    // Tabs are trimmed in front but not behind, where only blanks go. An item of nothing but
    // blanks and tabs becomes an empty text.
    const std::size_t first = item.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = item.find_last_not_of(' ');
    return item.substr(first, last - first + 1);
}

// Blanks, then one separator: a comma, or a CR with the LF right behind it.
// Tells whether the separator was the whole line end, CR and LF.
bool finishItem(ByteSource& source) {
    // Having no separator is allowed: in "12 34" the blank ends the first number, nothing more is
    // taken, and the next item starts at the 3. A CR without an LF separates too, but does not
    // count as a line end.
    skipBlanks(source);
    if (source.peek() == ',') {
        source.skip();
    } else if (source.peek() == '\r') {
        source.skip();
        if (source.peek() == '\n') {
            source.skip();
            return true;
        }
    }
    return false;
}

std::string itemLine(std::span<const FieldReference> items, const CharacterRecord& record) {
    std::string line;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const FieldReference& item = items[i];
        if (i > 0) {
            line.push_back(',');
        }
        if (item.kind() == FieldKind::Text) {
            // Text is always quoted, so commas and outer blanks in it survive. A name Rex followed
            // by two empty texts begins the line as "Rex","","".
            line += '"' + writableText(item.text(record)) + '"';
        } else {
            line += numberText(item.number(record));
        }
    }
    line += "\r\n";
    return line;
}

// All or nothing: a second line cut short or changed by hand leaves every one of its fields as it was.
void readSecondLine(CharacterRecord& record, ByteSource& source) {
    // The scratch record takes whatever was read before a failure, so the real one is touched only
    // after success.
    CharacterRecord read;
    if (!readWrittenLine(secondLineItems, read, source)) {
        return;
    }
    for (const FieldReference& item : secondLineItems) {
        if (item.kind() == FieldKind::Text) {
            item.text(record) = std::move(item.text(read));
        } else {
            item.number(record) = item.number(read);
        }
    }
}

} // namespace

std::string characterFileLine(const CharacterRecord& record) {
    return itemLine(characterItems, record);
}

std::string secondCharacterLine(const CharacterRecord& record) {
    return itemLine(secondLineItems, record);
}

// The second line must follow directly: the reader looks for it right behind the CR and LF that
// itemLine puts after item 41.
std::string characterFileContent(const CharacterRecord& record) {
    return characterFileLine(record) + secondCharacterLine(record);
}

// Fields are assigned as they are read, so an exception at item 10 leaves the first nine changed.
// Line ends between items are mere separators, so the 41 items may be spread over several lines.
void readCharacterItems(CharacterRecord& record, ByteSource& source) {
    bool lineEnded = false;
    for (std::size_t i = 0; i < characterItems.size(); ++i) {
        const FieldReference& item = characterItems[i];
        skipBlanks(source);
        if (source.peek() == end) {
            throw UnreadableItems("it ends before item " + std::to_string(i + 1));
        }
        if (item.kind() == FieldKind::Text) {
            item.text(record) = source.peek() == '"' ? readQuotedText(source) : readBareText(source);
        } else {
            // Line feeds are kept for numbers, so 1, LF, 2 reaches the conversion with the break
            // in it and not as 12.
            const auto value = readLeadingNumber(readBareItem(source, true, true));
            if (!value) {
                throw UnreadableItems("item " + std::to_string(i + 1) + " is beyond single precision");
            }
            item.number(record) = *value;
        }
        // Overwritten for each item, so what counts after the loop is how the last one ended.
        lineEnded = finishItem(source);
    }
    // If a comma, a lone CR or the end of the file follows item 41, the fields of the second line
    // keep their values.
    if (lineEnded) {
        readSecondLine(record, source);
    }
}

// Applies the reader for written lines, not the lenient one above, and throws the values away. It
// uses up bytes of the source, which cannot go back, so reading the character afterwards needs a
// new source.
bool beginsWithCharacterLine(ByteSource& source) {
    CharacterRecord read;
    return readWrittenLine(characterItems, read, source);
}

} // namespace orvex
