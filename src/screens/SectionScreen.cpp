/*
 * Draws the frame shared by entry forms and review pages, and lists a section's stored values for
 * review, with border, tone order and fields taken from the section table.
 */
#include "screens/SectionScreen.h"

#include "character/SectionTable.h"
#include "screens/Program.h"
#include "text/NumberText.h"

namespace orvex {

namespace {

constexpr int formForeground = 15;
constexpr int formBackground = 1;
constexpr int formBorder = 4;

void printValue(Console& console, const CharacterRecord& record, const FieldReference& field) {
    if (field.kind() == FieldKind::Number) {
        // Uses the same formatting as the printer channel, so a number reads alike on screen and
        // on paper.
        console.printText(formatNumber(field.number(record)));
    } else {
        console.printText(field.text(record));
    }
}

} // namespace

void openSectionScreen(Console& console, const Section& section, std::string_view header) {
    console.showSectionHeader(header, section.workAreaBorder, section.tonesLast);
    // Position and colours are set after the header, so whatever the caller prints next starts on
    // row 5 in the form's colours.
    console.moveCursor(5, 1);
    console.setColours(formForeground, formBackground, formBorder);
}

void drawSectionPage(Program& program, const Section& section) {
    Console& console = program.console;
    openSectionScreen(console, section, section.reviewHeader);
    for (const SectionField& field : section.fields) {
        console.printText(field.listLabel);
        printValue(console, program.record, field.field);
        console.printLine();
    }
}

} // namespace orvex
