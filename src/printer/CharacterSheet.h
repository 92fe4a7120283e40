#pragma once

namespace orvex {

struct CharacterRecord;
class PrinterChannel;

// Sends the whole record as the 73-line printed sheet and finishes the sheet.
void printCharacterSheet(const CharacterRecord& record, PrinterChannel& printer);

} // namespace orvex
