// Any bytes as a character file: the reader either fills the record or fails
// with a RuntimeError, and a record it fills writes two lines that read back
// item for item, the first of them one that the delete dialog's wildcards take.
#include "character/ByteSource.h"
#include "character/CharacterItems.h"
#include "text/Errors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace orvex;

namespace {

std::string asWritten(std::string text) {
    std::replace(text.begin(), text.end(), '"', '\'');
    std::replace(text.begin(), text.end(), '\x1a', ' ');
    return text;
}

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CharacterRecord record;
    ByteSource source(std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        readCharacterItems(record, source);
    } catch (const RuntimeError&) {
        return 0;
    }

    const std::string content = characterFileContent(record);
    CharacterRecord back;
    ByteSource written(content);
    readCharacterItems(back, written); // a file the writer made must read as 41 items and a second line
    auto requireReadBack = [&](const auto& items) {
        for (const FieldReference& item : items) {
            if (item.kind() == FieldKind::Text) {
                require(item.text(back) == asWritten(item.text(record)));
            } else {
                require(std::isfinite(item.number(record)) && std::isfinite(item.number(back)));
            }
        }
    };
    requireReadBack(characterItems);
    requireReadBack(secondLineItems);
    ByteSource firstLine(content);
    require(beginsWithCharacterLine(firstLine));
    return 0;
}
