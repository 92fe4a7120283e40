#pragma once

#include "character/CharacterRecord.h"

#include <string>

namespace orvex {

enum class FieldKind { Text, Number };

// Names one field of the character record: a text, a number, or one line of
// the skills or cybernetics, so that tables of fields can drive the screens,
// the sheet and the file alike.
class FieldReference {
  public:
    using Lines = std::array<std::string, CharacterRecord::lineCount>;

    constexpr FieldReference(std::string CharacterRecord::*text) : text_(text) {}
    constexpr FieldReference(float CharacterRecord::*number) : number_(number) {}
    constexpr FieldReference(Lines CharacterRecord::*lines, std::size_t line) : lines_(lines), line_(line) {}

    constexpr FieldKind kind() const { return number_ != nullptr ? FieldKind::Number : FieldKind::Text; }

    std::string& text(CharacterRecord& record) const {
        return lines_ != nullptr ? (record.*lines_)[line_] : record.*text_;
    }
    const std::string& text(const CharacterRecord& record) const {
        return lines_ != nullptr ? (record.*lines_)[line_] : record.*text_;
    }
    float& number(CharacterRecord& record) const { return record.*number_; }
    float number(const CharacterRecord& record) const { return record.*number_; }

  private:
    std::string CharacterRecord::*text_ = nullptr;
    float CharacterRecord::*number_ = nullptr;
    Lines CharacterRecord::*lines_ = nullptr;
    std::size_t line_ = 0;
};

} // namespace orvex
