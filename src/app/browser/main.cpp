// ORVEXVGA in a web page: the program on the browser's device, its files in
// the browser's storage, its sheets printed through the page.
#include "app/ProgramRun.h"
#include "platform/browser/BrowserDevice.h"
#include "platform/browser/BrowserFiles.h"
#include "platform/browser/BrowserPrinter.h"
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
    std::string failure;
    {
        orvex::Program program(device, fonts, files);
        program.printer.setDestination(std::make_unique<orvex::BrowserPrinter>(page));
        try {
            orvex::runProgram(program);
        } catch (const orvex::StartUpFailed& error) {
            failure = error.what();
        }
    }
    page.programEnded(failure);
    return 0;
}
