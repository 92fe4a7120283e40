/*
 * Checks how PrinterChannel breaks items into lines of 80 columns and when it passes them to its
 * destination. The table test feeds texts, numbers and line ends to a channel in order and
 * compares all the bytes that arrive. The channel owns its destination, so the bytes are collected
 * in a PrintedBytes that the test keeps for itself. The remaining tests cover the moment of
 * sending, a destination that fails and a channel that has none.
 */
#include "printer/PrinterChannel.h"
#include "support/PrinterTestSupport.h"
#include "support/TestNames.h"
#include "text/Errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <variant>
#include <vector>

namespace orvex {
namespace {

using testing::MemoryPrinter;
using testing::PrintedBytes;

// The cases count on these lengths: 19 columns for this label and 14 for the next. With a name of
// 47 letters they make 19 + 47 + 14 = 80, exactly a full line.
const std::string nameLabel = "Name             : ";
const std::string iqLabel = "         IQ : ";

// One step of a line: a text item, a number item, or the line's end.
struct EndLine {};
using Step = std::variant<std::string, float, EndLine>;

struct ColumnCase {
    const char* description;
    std::vector<Step> steps;
    std::string expected;
};

// A second letter lets a case show where one item stops and the next begins.
std::string letters(std::size_t count, char letter = 'x') {
    return std::string(count, letter);
}

void PrintTo(const ColumnCase& c, std::ostream* out) {
    *out << c.description;
}

class PrinterColumns : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(PrinterColumns, SendsTheItemsWithTheLineEndsTheColumnsCallFor) {
    PrintedBytes printed;
    PrinterChannel printer(std::make_unique<MemoryPrinter>(printed));
    for (const Step& step : GetParam().steps) {
        if (const auto* text = std::get_if<std::string>(&step)) {
            printer.printItem(*text);
        } else if (const auto* number = std::get_if<float>(&step)) {
            printer.printItem(*number);
        } else {
            // Whatever is neither text nor number counts as a line end, so a new kind of step
            // needs a branch of its own above.
            printer.endLine();
        }
    }
    EXPECT_EQ(printed.bytes, GetParam().expected);
}

// An item that would pass column 80 starts a new line first: 19 + 44 + 14 is 77, and " 11 " needs
// four more. Reaching 80 exactly ends the line at once, so an EndLine after it adds an empty one,
// as with 19 + 61. A number brings a blank behind it, and a positive one a blank in front, so
// "-12.5 " takes six columns and does not fit after 77. After a carriage return the count
// restarts: 70 letters, the return and 20 more end at column 20, without a break.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrinterColumns,
    ::testing::Values(
        ColumnCase{"short line",
                   {nameLabel, std::string("Ann"), iqLabel, 11.0f, EndLine{}},
                   nameLabel + "Ann" + iqLabel + " 11 \r\n"},
        ColumnCase{"a long name pushes the attribute label to a line of its own",
                   {nameLabel, letters(50), iqLabel, 11.0f, EndLine{}},
                   nameLabel + letters(50) + "\r\n" + iqLabel + " 11 \r\n"},
        ColumnCase{"a name that leaves room for the label but not the value pushes the value",
                   {nameLabel, letters(44), iqLabel, 11.0f, EndLine{}},
                   nameLabel + letters(44) + iqLabel + "\r\n 11 \r\n"},
        ColumnCase{"a label that ends exactly at column 80 ends the line there",
                   {nameLabel, letters(47), iqLabel, 11.0f, EndLine{}},
                   nameLabel + letters(47) + iqLabel + "\r\n 11 \r\n"},
        ColumnCase{"a text ending exactly at column 80 is followed by an empty line",
                   {nameLabel, letters(61), EndLine{}, std::string("next"), EndLine{}},
                   nameLabel + letters(61) + "\r\n\r\nnext\r\n"},
        ColumnCase{"a text of 200 characters is broken after every 80th",
                   {letters(200), EndLine{}},
                   letters(80) + "\r\n" + letters(80) + "\r\n" + letters(40) + "\r\n"},
        ColumnCase{"a text of 200 characters behind a label first starts a new line",
                   {nameLabel, letters(200), EndLine{}},
                   nameLabel + "\r\n" + letters(80) + "\r\n" + letters(80) + "\r\n" + letters(40) + "\r\n"},
        ColumnCase{"a text of exactly 80 characters on an empty line",
                   {letters(80), EndLine{}},
                   letters(80) + "\r\n\r\n"},
        ColumnCase{"an item that exactly fills what is left stays on the line",
                   {letters(70), letters(10, 'y'), EndLine{}},
                   letters(70) + letters(10, 'y') + "\r\n\r\n"},
        ColumnCase{"a number that no longer fits starts a new line",
                   {letters(77), -12.5f, EndLine{}},
                   letters(77) + "\r\n-12.5 \r\n"},
        ColumnCase{"an empty line is a bare line end", {EndLine{}, std::string(" "), EndLine{}}, "\r\n \r\n"},
        ColumnCase{"a carriage return inside a text starts the count again",
                   {letters(70) + "\r" + letters(20, 'y'), EndLine{}},
                   letters(70) + "\r" + letters(20, 'y') + "\r\n"},
        ColumnCase{"control characters other than the carriage return take no column",
                   {letters(79), std::string("\n"), std::string("z"), std::string("w"), EndLine{}},
                   letters(79) + "\nz\r\nw\r\n"},
        ColumnCase{"characters above 127 take one column each",
                   {letters(79, '\xdb'), std::string("\xb0"), EndLine{}},
                   letters(79, '\xdb') + "\xb0\r\n\r\n"}),
    [](const ::testing::TestParamInfo<ColumnCase>& testCase) {
        // The descriptions contain blanks, which GoogleTest does not accept in test names, so they
        // are converted. Two descriptions must not convert to the same name.
        return testing::testNameOf(testCase.param.description);
    });

TEST(PrinterChannel, SendsEachLineAsItEndsAndNothingBefore) {
    PrintedBytes printed;
    PrinterChannel printer(std::make_unique<MemoryPrinter>(printed));
    // An unfinished line is held back, so the destination sees nothing until endLine.
    printer.printItem("OCC/RCC");
    EXPECT_EQ(printed.bytes, "");
    printer.endLine();
    EXPECT_EQ(printed.bytes, "OCC/RCC\r\n");
    printer.finishSheet();
    EXPECT_EQ(printed.sheets, 1);
}

// A destination that takes a number of lines and then fails.
class FailingPrinter : public PrinterDestination {
  public:
    FailingPrinter(PrintedBytes& printed, int linesBeforeFailure)
        : printed_(printed), linesLeft_(linesBeforeFailure) {}
    void send(std::string_view bytes) override {
        // Each call counts as one line. Starting from 1, the first call finds 1 and goes through,
        // and the second finds 0 and throws before it adds any bytes. Later calls go on failing,
        // as the count only falls.
        if (linesLeft_-- <= 0) {
            throw RuntimeError("out of paper");
        }
        printed_.bytes += bytes;
    }
    void finishSheet() override { ++printed_.sheets; }

  private:
    // Held by reference, so the PrintedBytes must outlive the printer; the test declares it before
    // the channel for that reason.
    PrintedBytes& printed_;
    int linesLeft_;
};

TEST(PrinterChannel, AfterAFailedLineTheNextLineStartsAtTheFirstColumn) {
    PrintedBytes printed;
    PrinterChannel printer(std::make_unique<FailingPrinter>(printed, 1));
    printer.printItem("first");
    printer.endLine();
    // Sixty letters leave the line unfilled, so the failing send comes from endLine and not from
    // here.
    printer.printItem(letters(60));
    EXPECT_THROW(printer.endLine(), RuntimeError);
    // If the column stayed at 60 after the failure, the next line would break 60 columns too
    // early.
    EXPECT_EQ(printer.column(), 0u);
    EXPECT_EQ(printed.bytes, "first\r\n");
}

TEST(PrinterChannel, WithoutADestinationPrintingIsARunTimeError) {
    PrinterChannel printer;
    // A short text is only held, so the lack of a destination shows no sooner than endLine, the
    // first call that has to send.
    printer.printItem("text");
    EXPECT_THROW(printer.endLine(), RuntimeError);
}

} // namespace
} // namespace orvex
