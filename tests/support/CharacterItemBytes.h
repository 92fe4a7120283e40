#pragma once

#include "character/CharacterRecord.h"

#include <string>
#include <vector>

namespace orvex::testing {

// A record whose every first-line field, and a few second-line fields, hold a value no test file gives them.
CharacterRecord filledRecord();

// The record after reading `bytes` into it.
CharacterRecord readBytes(const std::string& bytes, CharacterRecord record = filledRecord());

// The example's first-line items, each as the file writes it.
std::vector<std::string> exampleItems();
std::string joined(const std::vector<std::string>& items, const std::string& separator);
// The example's first line with item `number` (1 to 41) replaced by raw bytes.
std::string exampleWithItem(std::size_t number, const std::string& raw);

// The example read over filledRecord without a second line: the second-line fields as they were.
CharacterRecord exampleKeepingSecondLineFields();

} // namespace orvex::testing
