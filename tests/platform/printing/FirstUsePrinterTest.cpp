/*
 * Checks that a printer wrapper calls its factory at the first use, be it a line or a finished
 * sheet, and passes everything after that to the same destination in order.
 */
#include "platform/printing/FirstUsePrinter.h"

#include <gtest/gtest.h>

#include <string>

namespace orvex {
namespace {

struct Recording final : PrinterDestination {
    explicit Recording(std::string& into) : log(into) {}
    void send(std::string_view bytes) override { log += bytes; }
    void finishSheet() override { log += "|end"; }
    // Refers to the test's own string, because the destination is made inside the factory and the
    // test has no other hold on it.
    std::string& log;
};

TEST(FirstUsePrinter, TheDestinationIsMadeWhenTheFirstLineGoesAndKept) {
    std::string log;
    int made = 0;
    FirstUsePrinter printer([&] {
        ++made;
        return std::make_unique<Recording>(log);
    });
    EXPECT_EQ(made, 0) << "nothing chosen while nothing is printed";
    printer.send("one\r\n");
    printer.send("two\r\n");
    printer.finishSheet();
    printer.send("three\r\n");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(log, "one\r\ntwo\r\n|endthree\r\n");
}

TEST(FirstUsePrinter, ASheetFinishedBeforeAnyLineStillReachesTheDestination) {
    std::string log;
    FirstUsePrinter printer([&] { return std::make_unique<Recording>(log); });
    printer.finishSheet();
    EXPECT_EQ(log, "|end");
}

} // namespace
} // namespace orvex
