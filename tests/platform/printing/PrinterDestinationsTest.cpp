#include "platform/printing/PrinterDestinations.h"
#include "support/PrinterTestSupport.h"
#include "text/Errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace orvex {
namespace {

using testing::failureOf;
using testing::fileBytes;
using testing::SearchPathOverride;
using testing::TemporaryDirectory;
using testing::writeBytes;
using testing::writePrintCommandStandIn;
using Kind = PrinterSetting::Kind;

// Just the lowercase "lp", alone or followed by a colon, means a queue; anything else is a file
// name. A file that is itself called lp can still be reached as "./lp". The search path plays no
// part once an option is given.
TEST(PrinterSetting, TheOptionNamesAQueueOrAFile) {
    struct Case {
        std::optional<std::string> option;
        PrinterSetting expected;
    };
    const Case cases[] = {
        {"lp", {Kind::Queue, "", ""}},      {"lp:office", {Kind::Queue, "", "office"}},
        {"lp:", {Kind::Queue, "", ""}},     {"sheet.txt", {Kind::File, "sheet.txt", ""}},
        {"./lp", {Kind::File, "./lp", ""}}, {"/dev/usb/lp0", {Kind::File, "/dev/usb/lp0", ""}},
        {"LP", {Kind::File, "LP", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printerSettingFor(c.option, "/nowhere"), c.expected) << *c.option;
    }
}

TEST(PrinterSetting, WithoutTheOptionTheQueueIsUsedOnlyWhenLpIsOnThePath) {
    TemporaryDirectory withLp;
    TemporaryDirectory withoutLp;
    TemporaryDirectory notExecutable;
    writePrintCommandStandIn(withLp.path(), 0);
    writeBytes(notExecutable / "lp", "#!/bin/sh\n");
    std::filesystem::create_directory(withoutLp / "lp"); // a directory named lp is no command

    // The directory without a usable lp comes first, so the search must pass over its entry and go
    // on to the next one.
    const std::string found = withoutLp.path().string() + ":" + withLp.path().string();
    EXPECT_EQ(printerSettingFor(std::nullopt, found), (PrinterSetting{Kind::Queue, "", ""}));
    for (const std::string& path :
         {withoutLp.path().string(), notExecutable.path().string(), std::string()}) {
        EXPECT_EQ(printerSettingFor(std::nullopt, path), (PrinterSetting{Kind::File, "LPT1.txt", ""}))
            << path;
    }
}

TEST(FilePrinter, CreatesTheFileOnlyWhenTheFirstLineIsSentAndEmptiesIt) {
    TemporaryDirectory directory;
    const std::string path = directory / "printer.txt";
    writeBytes(path, "an older and much longer content\r\n");
    FilePrinter printer(path);
    // Constructing the printer must not touch the old content; a run that prints nothing leaves
    // the file as it was.
    EXPECT_EQ(fileBytes(path), "an older and much longer content\r\n");
    printer.send("one\r\n");
    printer.finishSheet();
    EXPECT_EQ(fileBytes(path), "one\r\n");
    // Kept open: later sheets of the run follow.
    printer.send("two\r\n");
    printer.finishSheet();
    // Emptying happens once, on opening. Reopening for each sheet would have lost "one".
    EXPECT_EQ(fileBytes(path), "one\r\ntwo\r\n");
}

TEST(FilePrinter, AFileThatCannotBeOpenedFailsAndIsTriedAgainWithTheNextLine) {
    TemporaryDirectory directory;
    const std::string path = directory / "missing/printer.txt";
    FilePrinter printer(path);
    EXPECT_EQ(failureOf([&] { printer.send("one\r\n"); }),
              "cannot open printer '" + path + "': no such file or directory");
    std::filesystem::create_directory(directory / "missing");
    // The failed opening is not remembered: with the folder now there, the same object opens the
    // file. "one" was lost with its error and is not written late.
    printer.send("two\r\n");
    EXPECT_EQ(fileBytes(path), "two\r\n");
}

TEST(FilePrinter, ADirectoryIsNoPrinterFile) {
    TemporaryDirectory directory;
    FilePrinter printer(directory.path().string());
    EXPECT_EQ(failureOf([&] { printer.send("one\r\n"); }),
              "cannot open printer '" + directory.path().string() + "': is a directory");
}

// Writes to /dev/full fail for lack of space. The error has to come out of send itself, so the
// bytes cannot be left waiting in a buffer until the sheet ends.
TEST(FilePrinter, AFullDeviceIsARunTimeError) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    FilePrinter printer("/dev/full");
    EXPECT_EQ(failureOf([&] { printer.send("one\r\n"); }), "disk full while printing to '/dev/full'");
}

TEST(QueuePrinter, EachSheetIsOneJobWithItsBytesOnStandardInput) {
    TemporaryDirectory directory;
    writePrintCommandStandIn(directory.path(), 0);
    SearchPathOverride searchPath(directory.path().string());

    QueuePrinter printer("office");
    printer.send("first\r\n");
    printer.send("sheet\r\n");
    // No command has run yet, although two lines were sent; finishing the sheet is what starts the
    // job.
    EXPECT_FALSE(std::filesystem::exists(directory / "calls"));
    printer.finishSheet();
    EXPECT_EQ(fileBytes(directory / "calls"), "-d office\n");
    EXPECT_EQ(fileBytes(directory / "jobs"), "first\r\nsheet\r\n");

    printer.send("second\r\n");
    printer.finishSheet();
    // One line for each run of the command: two sheets, two jobs. The second job carries only its
    // own line, or "first" would appear twice in the next check.
    EXPECT_EQ(fileBytes(directory / "calls"), "-d office\n-d office\n");
    EXPECT_EQ(fileBytes(directory / "jobs"), "first\r\nsheet\r\nsecond\r\n");
}

TEST(QueuePrinter, TheDefaultQueueGetsNoDestinationArgument) {
    TemporaryDirectory directory;
    writePrintCommandStandIn(directory.path(), 0);
    SearchPathOverride searchPath(directory.path().string());
    QueuePrinter printer("");
    printer.send("x\r\n");
    printer.finishSheet();
    EXPECT_EQ(fileBytes(directory / "calls"), "\n");
}

TEST(QueuePrinter, AQueueNameIsOneArgumentAndNeverReachesAShell) {
    TemporaryDirectory directory;
    writePrintCommandStandIn(directory.path(), 0);
    SearchPathOverride searchPath(directory.path().string());
    // In a shell the semicolon would end the lp command and run touch, creating the file looked
    // for below. Passed as a single argument, the text arrives unchanged.
    const std::string queue = "a b;touch " + (directory / "hacked");
    QueuePrinter printer(queue);
    printer.send("x\r\n");
    printer.finishSheet();
    EXPECT_EQ(fileBytes(directory / "calls"), "-d " + queue + "\n");
    EXPECT_FALSE(std::filesystem::exists(directory / "hacked"));
}

TEST(QueuePrinter, ACommandThatFailsOrIsMissingIsARunTimeError) {
    TemporaryDirectory directory;
    writePrintCommandStandIn(directory.path(), 1);
    {
        SearchPathOverride searchPath(directory.path().string());
        QueuePrinter printer("");
        printer.send("x\r\n");
        // The command's exit status makes this a failure, and what it wrote to its error output
        // supplies the reason after the colon.
        EXPECT_EQ(failureOf([&] { printer.finishSheet(); }),
                  "printer 'lp' refused the sheet: lp: the printer is on fire");
        // The failed sheet is not sent again with the next one.
        writePrintCommandStandIn(directory.path(), 0);
        // Start the record afresh, so that the comparison below covers only what the second run
        // receives.
        std::filesystem::remove(directory / "jobs");
        printer.send("y\r\n");
        printer.finishSheet();
        EXPECT_EQ(fileBytes(directory / "jobs"), "y\r\n");
    }
    TemporaryDirectory empty;
    // With nothing but an empty directory on the search path, lp cannot be started at all, which
    // is reported differently from a command that ran and failed.
    SearchPathOverride searchPath(empty.path().string());
    QueuePrinter printer("");
    printer.send("x\r\n");
    EXPECT_EQ(failureOf([&] { printer.finishSheet(); }), "cannot run 'lp': no such file or directory");
}

// A megabyte of chatter before the reason: the reason is what it said last, and
// what it said is kept in a bounded buffer rather than a file that grows.
TEST(QueuePrinter, ACommandThatWritesMuchIsKnownByItsLastLine) {
    TemporaryDirectory directory;
    const std::string script = directory / "lp";
    // The script sets its own PATH because the override below leaves only the test's directory,
    // where cat, yes and head are not found. It reads its input first, so the sender is not cut
    // off. The chatter is 60000 lines of 15 bytes, 900000 in all, more than a pipe holds by
    // default, so a reader that waited for the exit first would hang. The blank line at the end
    // must not be taken for the reason.
    writeBytes(script, "#!/bin/sh\n"
                       "PATH=/usr/bin:/bin\n"
                       "cat >/dev/null\n"
                       "yes 'lp: warming up' | head -n 60000 >&2\n"
                       "echo 'lp: out of paper' >&2\n"
                       "echo >&2\n"
                       "exit 3\n");
    // Adds the execute permission, without which the script could not be run as a command.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    SearchPathOverride searchPath(directory.path().string());
    QueuePrinter printer("");
    printer.send("x\r\n");
    EXPECT_EQ(failureOf([&] { printer.finishSheet(); }), "printer 'lp' refused the sheet: lp: out of paper");
}

} // namespace
} // namespace orvex
