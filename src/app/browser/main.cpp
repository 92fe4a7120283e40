// ORVEXVGA in a web page: the program on the browser's device, its files in
// the browser's storage, its sheets printed through the page and the reasons
// of its failures in the browser's console.
#include "app/ProgramRun.h"
#include "platform/browser/BrowserDevice.h"
#include "platform/browser/BrowserFiles.h"
#include "platform/browser/BrowserPrinter.h"
#include "platform/browser/PageFailureLog.h"
#include "platform/browser/page/BrowserFonts.h"
#include "platform/browser/page/ScriptPage.h"
#include "screens/Program.h"

#include <memory>

int main() {
    orvex::ScriptPage page;
    orvex::BrowserDevice device(page, orvex::embeddedCellFont(16));
    orvex::BrowserFonts fonts;
    orvex::ScriptFileStore store;
    orvex::BrowserFiles files(store);
    int exitCode = 0;
    std::string failure;
    {
        orvex::Program program(device, fonts, files);
        program.printer.setDestination(
            std::make_unique<orvex::BrowserPrinter>(page, [&program] { return program.record.name; }));
        program.unsavedWork = [&page](bool unsaved) { page.unsavedWork(unsaved); };
        program.failureLogs.push_back(std::make_unique<orvex::PageFailureLog>(page));
        try {
            exitCode = orvex::runProgram(program);
        } catch (const orvex::StartUpFailed& error) {
            failure = error.what();
            exitCode = 1;
        }
    }
    page.programEnded(failure);
    return exitCode;
}
