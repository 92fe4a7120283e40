/*
 * Checks a line of character items strictly while reading it, byte by byte, with no way back: a
 * failed read leaves the source where the mismatch was found. readWrittenLine handles blanks,
 * commas and the line end, and readItem picks the text or number reader by the field's kind.
 */
#include "character/WrittenLine.h"

#include "character/CharacterItems.h"
#include "text/NumberText.h"

#include <optional>
#include <string>

namespace orvex {

namespace {

constexpr int end = ByteSource::end;

// Stops at tabs and line ends, so a line cut short is not continued on the next one.
void skipBlanks(ByteSource& source) {
    while (source.peek() == ' ') {
        source.skip();
    }
}

// The cast matches peek's byte values; a plain char above 127 could compare as negative. A byte
// that does not match stays unread.
bool take(ByteSource& source, char expected) {
    if (source.peek() != static_cast<unsigned char>(expected)) {
        return false;
    }
    source.skip();
    return true;
}

// The next double quote ends the text, as there is no escape for one inside it.
std::optional<std::string> quotedText(ByteSource& source) {
    if (!take(source, '"')) {
        return std::nullopt;
    }
    std::string text;
    for (int c = source.peek(); c != '"'; c = source.peek()) {
        if (c == end || text.size() >= maximumItemLength) {
            return std::nullopt;
        }
        text.push_back(static_cast<char>(c));
        source.skip();
    }
    source.skip();
    return text;
}

// A number item that is a number to its last character ("12", "-.25", "1.234568E+07").
std::optional<float> wholeNumber(ByteSource& source) {
    // The separator stays in the source: "12,5" gives "12" and leaves the comma for
    // readWrittenLine.
    std::string text;
    for (int c = source.peek(); c != end && c != ',' && c != ' ' && c != '\r' && c != '\n';
         c = source.peek()) {
        if (text.size() >= maximumItemLength) {
            return std::nullopt;
        }
        text.push_back(static_cast<char>(c));
        source.skip();
    }
    const NumberAnswer number = convertNumberAnswer(text);
    if (text.empty() || number.status != NumberAnswer::Status::Accepted) {
        return std::nullopt;
    }
    return number.value;
}

// The field is assigned after its whole item has been read, so a broken item leaves its own field
// alone.
bool readItem(const FieldReference& item, CharacterRecord& record, ByteSource& source) {
    if (item.kind() == FieldKind::Text) {
        std::optional<std::string> text = quotedText(source);
        if (text) {
            item.text(record) = std::move(*text);
        }
        return text.has_value();
    }
    const std::optional<float> number = wholeNumber(source);
    if (number) {
        item.number(record) = *number;
    }
    return number.has_value();
}

} // namespace

bool readWrittenLine(std::span<const FieldReference> items, CharacterRecord& record, ByteSource& source) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        skipBlanks(source);
        if (i > 0) {
            if (!take(source, ',')) {
                return false;
            }
            skipBlanks(source);
        }
        if (!readItem(items[i], record, source)) {
            return false;
        }
    }
    skipBlanks(source);
    return take(source, '\r') && take(source, '\n');
}

} // namespace orvex
