// The fatal-error screen says why, on the row under the status bar, and every
// log of the run keeps the same reason.
#include "screens/FatalErrorScreen.h"
#include "support/PrinterTestSupport.h"
#include "support/ProgramHarness.h"
#include "support/ScreenText.h"
#include "text/Errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvex {
namespace {

using testing::CellColours;
using testing::ProgramHarness;
using testing::rowHasColours;
using testing::rowText;
using testing::screenDump;
using testing::testDataPath;

// Colour numbers of the 16-colour text palette: 14 is yellow, 1 is blue.
const CellColours yellowOnBlue{14, 1};

// The program owns its logs, so this one writes to a vector that the test holds and can read after
// the run. Each reason is copied into a string, because the view need not stay valid after the
// call.
struct RecordedLog : FailureLog {
    explicit RecordedLog(std::vector<std::string>& lines) : lines_(lines) {}
    void record(std::string_view reason) noexcept override { lines_.emplace_back(reason); }
    std::vector<std::string>& lines_;
};

// A printer that fails at the first line with the given exception.
struct FailingPrinter : PrinterDestination {
    // Taking a function lets each test choose the type and text of the exception, and lets it
    // change from one print to the next.
    explicit FailingPrinter(std::function<void()> fail) : fail_(std::move(fail)) {}
    void send(std::string_view) override { fail_(); }
    void finishSheet() override {}
    std::function<void()> fail_;
};

// Fills a text up to a whole 80-column row: "failure 2" has 9 characters and gets 71 blanks. The
// text must not be longer than 80, or the unsigned subtraction wraps round to a huge count.
std::string padded(const std::string& text) {
    return text + std::string(80 - text.size(), ' ');
}

// The keys for one print: the menu's 6, the file and a yes. The Enter for the error band is left
// to the caller.
std::string printOnce() {
    return "6\n" + testDataPath("printer/character.txt") + "\ny\n";
}

// A run that prints once, fails, and answers the restart prompt.
struct FailedPrint {
    // The whole run happens in the constructor, so a test only looks at what is left behind. With
    // times = 2 the keys are print, Enter, print, Enter, and the same printer object fails both
    // times.
    explicit FailedPrint(std::function<void()> fail, int times = 1) {
        std::string keys;
        for (int i = 0; i < times; ++i) {
            keys += printOnce() + "\n";
        }
        harness.device.type(keys);
        harness.program.printer.setDestination(std::make_unique<FailingPrinter>(std::move(fail)));
        harness.program.failureLogs.push_back(std::make_unique<RecordedLog>(logged));
        // A second log, so that a test can tell whether every log is served and not just the
        // first.
        harness.program.failureLogs.push_back(std::make_unique<RecordedLog>(alsoLogged));
        EXPECT_FALSE(harness.run());
    }
    // The screen while the band waits for Return.
    const Frame& band(int which = 0) const {
        int seen = 0;
        for (const Frame& frame : harness.device.framesAtKeyWaits()) {
            // The count goes up only on frames that show the band, because && skips seen++ on the
            // others. So band(1) passes the first band, which raises seen from 0 to 1, and returns
            // the second.
            if (rowText(frame, 16).find("Press Return to restart program.") != std::string::npos &&
                seen++ == which) {
                return frame;
            }
        }
        // There is no frame to return a reference to, so the test fails here with a clear message.
        throw std::runtime_error("the band was never shown");
    }

    ProgramHarness harness;
    std::vector<std::string> logged;
    std::vector<std::string> alsoLogged;
};

TEST(FailureReason, ShowsUnderTheStatusBarWhileTheBandIsUpAndGoesWithTheMenusReset) {
    const std::string reason = "printer 'lp' did not answer in 10 s";
    FailedPrint run([&] { throw RuntimeError(reason); });
    const Frame& band = run.band();
    // The status bar is on row 21, so row 22 is the one directly under it; row 23 must stay blank,
    // as the reason takes one row only.
    EXPECT_EQ(rowText(band, 22), padded(reason)) << screenDump(band);
    EXPECT_TRUE(rowHasColours(band, 22, 1, 80, yellowOnBlue)) << screenDump(band);
    EXPECT_EQ(rowText(band, 21, 35, 42), "-Status-");
    EXPECT_EQ(rowText(band, 23), std::string(80, ' '));
    EXPECT_EQ(band.cursorRow, 16);
    EXPECT_EQ(band.cursorColumn, 61);
    EXPECT_EQ(band.border, 4);

    // The last frame comes after the Enter: the menu's reset has removed the text of row 22 but
    // kept its colours.
    const Frame& menu = run.harness.screen();
    EXPECT_EQ(rowText(menu, 12, 1, 10), "[7]   Exit") << screenDump(menu);
    EXPECT_EQ(rowText(menu, 22), std::string(80, ' ')) << screenDump(menu);
    EXPECT_TRUE(rowHasColours(menu, 22, 1, 80, yellowOnBlue));
}

// A typed name in code page 437 comes back on the reason row as it was typed,
// and the log has it as the file system spells it.
TEST(FailureReason, AFileNameComesBackAsTyped) {
    ProgramHarness harness;
    std::vector<std::string> logged;
    harness.program.failureLogs.push_back(std::make_unique<RecordedLog>(logged));
    // The menu's 3 reads a file. Byte 0x89 is ë in code page 437, and the last Enter answers the
    // band.
    harness.device.type("3\n/no-such-folder/Zo\x89\n\n");
    EXPECT_FALSE(harness.run());
    const Frame* band = nullptr;
    for (const Frame& frame : harness.device.framesAtKeyWaits()) {
        if (rowText(frame, 16).find("Press Return to restart program.") != std::string::npos) {
            band = &frame;
        }
    }
    // Stops the test here if no frame showed the band, since the next lines dereference the
    // pointer.
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(rowText(*band, 22), padded("cannot open '/no-such-folder/Zo\x89': no such folder"))
        << screenDump(*band);
    // The same letter as U+00EB, because the log does not use the screen's code page.
    EXPECT_EQ(logged, std::vector<std::string>{"cannot open '/no-such-folder/Zo\u00eb': no such folder"});
}

// A long name is shortened in its middle on the screen, so that the cause
// after it shows; the log keeps the whole name.
TEST(FailureReason, ALongFileNameLeavesRoomForTheCause) {
    ProgramHarness harness;
    std::vector<std::string> logged;
    harness.program.failureLogs.push_back(std::make_unique<RecordedLog>(logged));
    const std::string name = "/no-such-folder/" + std::string(60, 'a') + std::string(60, 'z');
    harness.device.type("3\n" + name + "\n\n");
    EXPECT_FALSE(harness.run());
    const Frame* band = nullptr;
    for (const Frame& frame : harness.device.framesAtKeyWaits()) {
        if (rowText(frame, 16).find("Press Return to restart program.") != std::string::npos) {
            band = &frame;
        }
    }
    ASSERT_NE(band, nullptr);
    const std::string shown = rowText(*band, 22);
    // The text around the quoted name takes 12 + 16 columns, which leaves 52 of the 80. Three go
    // to the dots and 49 to the name with its quotes: 25 at the front (quote, 16 for the folder, 8
    // a's) and 24 at the back (23 z's, quote).
    EXPECT_EQ(shown, "cannot open '/no-such-folder/" + std::string(8, 'a') + "..." + std::string(23, 'z') +
                         "': no such folder")
        << screenDump(*band);
    EXPECT_EQ(logged, std::vector<std::string>{"cannot open '" + name + "': no such folder"});
}

TEST(FailureReason, OnlyTheNamePartIsShortenedAndOnlyWhenTheReasonIsTooLong) {
    struct Case {
        std::string text;
        std::string part;
        std::string shown;
    };
    // The limit is 38. The first text is exactly 38 long and stays whole. The second has 44, so
    // its quoted name must shrink from 18 to 12: five characters, three dots, four characters. An
    // empty part, or one that the text does not contain, leaves the text alone even when it is too
    // long.
    const Case cases[] = {
        {"cannot open 'abcdefghij': no such file", "'abcdefghij'", "cannot open 'abcdefghij': no such file"},
        {"cannot open 'abcdefghijklmnop': no such file", "'abcdefghijklmnop'",
         "cannot open 'abcd...nop': no such file"},
        {"cannot open 'abcdefghijklmnop': no such file", "", "cannot open 'abcdefghijklmnop': no such file"},
        {"cannot open 'abcdefghijklmnop': no such file", "'other'",
         "cannot open 'abcdefghijklmnop': no such file"},
        // As short as it goes: a quote and a character either side; the screen cuts the rest.
        {"an even longer prefix than that one 'abcdefghijklmnop': x", "'abcdefghijklmnop'",
         "an even longer prefix than that one 'a...p': x"},
        {"cannot open 'abcdefg': no such file", "'abcdefg'", "cannot open 'abcdefg': no such file"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shortenedToFit(c.text, c.part, 38), c.shown) << c.text << " / " << c.part;
    }
}

TEST(FailureReason, EveryLogGetsTheSameReasonOncePerFailure) {
    int failures = 0;
    // The counter rises with each throw, so a reason logged twice, or one kept from the failure
    // before, would show in the lists.
    FailedPrint run([&] { throw RuntimeError("failure " + std::to_string(++failures)); }, 2);
    EXPECT_EQ(run.logged, (std::vector<std::string>{"failure 1", "failure 2"}));
    EXPECT_EQ(run.alsoLogged, run.logged);
    EXPECT_EQ(rowText(run.band(1), 22), padded("failure 2"));
}

TEST(FailureReason, AFailureThatIsNotARunTimeErrorGetsAGenericReason) {
    // Only the log gets the exception's own text after the generic reason; the screen leaves it
    // out.
    FailedPrint run([] { throw std::length_error("basic_string::_M_create"); });
    EXPECT_EQ(rowText(run.band(), 22), padded("an unexpected system problem"));
    EXPECT_EQ(run.logged,
              (std::vector<std::string>{"an unexpected system problem: basic_string::_M_create"}));
}

TEST(FailureReason, IsShownInCodePage437AndCutAtTheEightiethColumn) {
    struct Case {
        std::string reason;
        std::string shown;
    };
    const std::string longName(100, 'n');
    // A UTF-8 sequence becomes one code page 437 byte, and a character which that page lacks
    // becomes a single question mark, even if it took four bytes. The long name makes a text of
    // 114 characters; no part is named for shortening, so it is simply cut after 80.
    const Case cases[] = {
        {"cannot open 'Zo\xC3\xAB': no such file", "cannot open 'Zo\x89': no such file"},
        {"printer '\xE2\x96\x88' stopped reading", "printer '\xDB' stopped reading"},
        {"cannot open '" + longName + "'", ("cannot open '" + longName).substr(0, 80)},
        {"disk full while saving '\xF0\x9F\x98\x80'", "disk full while saving '?'"},
    };
    for (const auto& c : cases) {
        // The Enter lets the error screen return. No menu follows a direct call, so the reason is
        // still on the last frame.
        ProgramHarness harness("\n");
        fatalErrorScreen(harness.program, c.reason);
        const Frame& frame = harness.screen();
        EXPECT_EQ(rowText(frame, 22), padded(c.shown)) << c.reason;
        EXPECT_EQ(rowText(frame, 23), std::string(80, ' ')) << c.reason;
        EXPECT_EQ(frame.cursorRow, 16) << c.reason;
    }
}

} // namespace
} // namespace orvex
