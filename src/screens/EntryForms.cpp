/*
 * Fills the program's record by asking the prompts of the section table; a new character is every
 * section in table order, then the save dialog.
 */
#include "screens/EntryForms.h"

#include "character/SectionTable.h"
#include "console/LineInput.h"
#include "screens/FileDialogs.h"
#include "screens/Program.h"
#include "screens/SectionScreen.h"

namespace orvex {

void enterSection(Program& program, int sectionNumber) {
    // Set before the first prompt, so an entry broken off halfway already counts as unsaved.
    program.unsavedWork(true);
    Console& console = program.console;
    const Section& entered = section(sectionNumber);
    openSectionScreen(console, entered, entered.entryHeader);
    if (entered.hasNote) {
        console.printLine(sectionNote);
    }
    for (const SectionField& field : entered.fields) {
        // The field's kind picks both the question and the accessor, whose result is assigned
        // through into the record.
        if (field.field.kind() == FieldKind::Number) {
            field.field.number(program.record) = askNumber(console, field.prompt);
        } else {
            field.field.text(program.record) = askText(console, field.prompt);
        }
    }
}

Next enterNewCharacter(Program& program) {
    for (const Section& entered : sections()) {
        enterSection(program, entered.number);
    }
    return saveDialog(program);
}

} // namespace orvex
