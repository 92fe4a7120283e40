/*
 * Hands the gathered sheet to the page, emptying the buffer first for the next one.
 */
#include "platform/browser/BrowserPrinter.h"

namespace orvex {

void BrowserPrinter::finishSheet() {
    std::string sheet;
    sheet.swap(sheet_);
    page_.printSheet(sheet, characterName_());
}

} // namespace orvex
