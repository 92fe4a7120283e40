/*
 * Writes a character record to the printer as one sheet, driven by the section table: the table
 * supplies labels and field references, the record the values, and the channel turns items into
 * lines. Sections 1 and 2 share the first block side by side, sections 3 and 4 print label and
 * value, and sections 5 and 6 print bare values. The sheet is finished last, once its final line
 * has been sent.
 */
#include "printer/CharacterSheet.h"

#include "character/CharacterRecord.h"
#include "character/SectionTable.h"
#include "printer/PrinterChannel.h"

#include <string>
#include <string_view>

namespace orvex {

namespace {

// The first title is underlined with 70 stars and the other four with 71, both short of the 80
// columns at which the channel ends a line by itself.
const std::string shortRule(70, '*');
const std::string rule(71, '*');
constexpr std::string_view attributeIndent = "         ";
constexpr std::string_view blankSeparator = " ";

void printValue(PrinterChannel& printer, const CharacterRecord& record, const FieldReference& field) {
    if (field.kind() == FieldKind::Number) {
        printer.printItem(field.number(record));
    } else {
        printer.printItem(field.text(record));
    }
}

void printLabelledLine(PrinterChannel& printer, const CharacterRecord& record, const SectionField& field) {
    printer.printItem(field.listLabel);
    printValue(printer, record, field.field);
    printer.endLine();
}

void printTitle(PrinterChannel& printer, std::string_view title, std::string_view underline) {
    printer.printItem(title);
    printer.endLine();
    printer.printItem(underline);
    printer.endLine();
}

void printSeparator(PrinterChannel& printer, std::string_view text) {
    printer.printItem(text);
    printer.endLine();
}

// The first section's fields, the first of them paired with the seven attributes.
void printOccRcc(PrinterChannel& printer, const CharacterRecord& record) {
    // This list sets the number of rows, so it must be at least as long as the attributes for all
    // of them to be printed.
    const auto& left = section(1).fields;
    const auto& attributes = section(2).fields;
    for (std::size_t i = 0; i < left.size(); ++i) {
        printer.printItem(left[i].listLabel);
        printValue(printer, record, left[i].field);
        if (i < attributes.size()) {
            // Indent and label form one item, so the channel's wrap check keeps them together on
            // the same line.
            printer.printItem(std::string(attributeIndent) + std::string(attributes[i].listLabel));
            printValue(printer, record, attributes[i].field);
        }
        printer.endLine();
    }
}

void printLabelledSection(PrinterChannel& printer, const CharacterRecord& record, int number) {
    for (const auto& field : section(number).fields) {
        printLabelledLine(printer, record, field);
    }
}

// Prints values without their labels; an empty text still takes up a line.
void printLines(PrinterChannel& printer, const CharacterRecord& record, int number) {
    for (const auto& field : section(number).fields) {
        printValue(printer, record, field.field);
        printer.endLine();
    }
}

} // namespace

void printCharacterSheet(const CharacterRecord& record, PrinterChannel& printer) {
    printTitle(printer, "OCC/RCC", shortRule);
    printOccRcc(printer, record);

    printSeparator(printer, "");
    printTitle(printer, "Hand-to-Hand Combat", rule);
    printLabelledSection(printer, record, 3);

    printSeparator(printer, blankSeparator);
    printTitle(printer, "Saving Throws...", rule);
    printLabelledSection(printer, record, 4);

    printSeparator(printer, blankSeparator);
    printTitle(printer, "Skills...", rule);
    printLines(printer, record, 5);

    printSeparator(printer, blankSeparator);
    printTitle(printer, "Cybernetics/Bionics...", rule);
    printLines(printer, record, 6);

    printer.finishSheet();
}

} // namespace orvex
