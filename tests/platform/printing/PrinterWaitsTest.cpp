// Printers that do not take the sheet: nothing waits longer than its bound,
// the player can always leave, and the next print works.
#include "platform/printing/PrinterDestinations.h"
#include "support/PrinterTestSupport.h"
#include "text/Errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvex {
namespace {

using testing::failureOf;
using testing::fileBytes;
using testing::SearchPathOverride;
using testing::TemporaryDirectory;
using testing::writeHangingPrintCommand;
using testing::writePrintCommandStandIn;

// Bound in seconds for every wait in the tests that use briefly(). The expected messages spell it
// out as "0.2 s", so a change here has to be made in those strings too.
constexpr double shortBound = 0.2;

// Leaves the second member, the question whether to break off, empty, so that running out of time
// is what ends a wait.
PrinterPatience briefly() {
    return PrinterPatience{shortBound, {}};
}

// The player has pressed Ctrl+C; `asked` counts the questions.
PrinterPatience breakingOff(int& asked) {
    // Thirty seconds is far beyond what these tests need, so a quick end comes from the answer and
    // not from the bound. The callback keeps a reference to `asked`, which therefore has to
    // outlive the printer.
    return PrinterPatience{30, [&asked] {
                               ++asked;
                               return true;
                           }};
}

// Makes only the name in the file system and opens neither end, so each test decides when a reader
// exists.
std::string makeFifo(const TemporaryDirectory& directory) {
    const std::string path = directory / "printer.fifo";
    if (::mkfifo(path.c_str(), 0600) != 0) {
        throw std::runtime_error("cannot make a FIFO");
    }
    return path;
}

// The reading end of a FIFO, opened without waiting for a writer.
class FifoReader {
  public:
    explicit FifoReader(const std::string& path) : descriptor_(::open(path.c_str(), O_RDONLY | O_NONBLOCK)) {}
    ~FifoReader() { close(); }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    std::string readAll() {
        std::string bytes;
        char buffer[4096];
        // Reading stops at 0, when no writer has the FIFO open, and at -1, when a writer is there
        // but nothing is queued. Thanks to O_NONBLOCK it takes what has arrived by now and never
        // waits for more.
        for (ssize_t count; (count = ::read(descriptor_, buffer, sizeof buffer)) > 0;) {
            bytes.append(buffer, static_cast<std::size_t>(count));
        }
        return bytes;
    }
    // The smallest buffer the system allows, so that a few lines fill it.
    void shrinkBuffer() { ::fcntl(descriptor_, F_SETPIPE_SZ, 4096); }
    void close() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
            // Marks the descriptor as closed, so that the destructor after an explicit close()
            // does not close a number the system may have given out again.
            descriptor_ = -1;
        }
    }

  private:
    int descriptor_;
};

// As the program does: a write to a reader that has gone fails instead of ending the process.
class PipeSignalIgnored {
  public:
    PipeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        // The handling of a signal belongs to the whole process, so the earlier setting is kept
        // here and put back by the destructor for the tests that follow.
        sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~PipeSignalIgnored() { sigaction(SIGPIPE, &previous_, nullptr); }
    PipeSignalIgnored(const PipeSignalIgnored&) = delete;
    PipeSignalIgnored& operator=(const PipeSignalIgnored&) = delete;

  private:
    struct sigaction previous_ {};
};

// True when the process is gone and reaped.
bool reaped(const std::filesystem::path& pidFile) {
    // A file that does not begin with a number makes stoi throw, so a command that never wrote its
    // pid fails the test instead of passing as gone.
    const pid_t pid = std::stoi(fileBytes(pidFile.string()));
    // Signal 0 delivers nothing and only asks whether the process exists. A child that has ended
    // but was not waited for still exists, so ESRCH proves the reaping as well as the end.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

TEST(FilePrinterWaits, AFifoWithoutReaderIsGivenUpOnAndTheNextLineTriesAgain) {
    TemporaryDirectory directory;
    const std::string fifo = makeFifo(directory);
    FilePrinter printer(fifo, briefly());
    EXPECT_EQ(failureOf([&] { printer.send("one\r\n"); }), "printer '" + fifo + "' did not answer in 0.2 s");

    // Opened only after the failure, and on the same printer. That exactly "two" arrives shows
    // that the line given up on was not kept and delivered late.
    FifoReader reader(fifo);
    printer.send("two\r\n");
    EXPECT_EQ(reader.readAll(), "two\r\n");
}

TEST(FilePrinterWaits, AReaderThatStopsReadingIsGivenUpOnAndTheNextPrintOpensAgain) {
    TemporaryDirectory directory;
    const std::string fifo = makeFifo(directory);
    FifoReader reader(fifo);
    reader.shrinkBuffer();
    FilePrinter printer(fifo, briefly());
    // Each line is 82 bytes. With a buffer of 4096 bytes, 49 lines (4018 bytes) fit and the
    // fiftieth finds only 78 bytes free, so the printer soon has to wait.
    const std::string line = std::string(80, 'x') + "\r\n";
    std::string failure;
    // The count only keeps the loop finite: if no line ever fails, `failure` stays empty and the
    // comparison below reports it.
    for (int sent = 0; sent < 10'000 && failure.empty(); ++sent) {
        try {
            printer.send(line);
        } catch (const RuntimeError& error) {
            failure = error.what();
        }
    }
    EXPECT_EQ(failure, "printer '" + fifo + "' did not answer in 0.2 s");

    // Empties the buffer, which makes room for the next line and keeps the old ones out of the
    // last comparison.
    reader.readAll();
    printer.send("again\r\n");
    EXPECT_EQ(reader.readAll(), "again\r\n");
}

TEST(FilePrinterWaits, AReaderThatGoesAwayIsAnErrorAndTheNextPrintOpensAgain) {
    // Declared first and so destroyed last: the signal stays ignored until the printer is gone
    // too.
    PipeSignalIgnored pipeSignal;
    TemporaryDirectory directory;
    const std::string fifo = makeFifo(directory);
    FilePrinter printer(fifo, briefly());
    {
        // The inner block closes the only reading end while the printer lives on, so the next send
        // meets a reader that was there and left. That has a message of its own, distinct from
        // running out of time.
        FifoReader reader(fifo);
        printer.send("one\r\n");
        EXPECT_EQ(reader.readAll(), "one\r\n");
    }
    EXPECT_EQ(failureOf([&] { printer.send("two\r\n"); }), "printer '" + fifo + "' stopped reading");

    FifoReader reader(fifo);
    printer.send("three\r\n");
    EXPECT_EQ(reader.readAll(), "three\r\n");
}

TEST(FilePrinterWaits, CtrlCWhileWaitingForAReaderBreaksOff) {
    TemporaryDirectory directory;
    const std::string fifo = makeFifo(directory);
    int asked = 0;
    FilePrinter printer(fifo, breakingOff(asked));
    EXPECT_THROW(printer.send("one\r\n"), BreakRequested);
    // One question is enough: the first yes ends the wait, and the printer does not ask again on
    // its way out.
    EXPECT_EQ(asked, 1);
}

TEST(QueuePrinterWaits, AJobThatNeverEndsIsEndedAndReapedAndTheNextJobRuns) {
    // The second round asks for a command that ignores the request to terminate, so that ending
    // the job cannot depend on its cooperation.
    for (const bool ignoringTerminate : {false, true}) {
        TemporaryDirectory directory;
        writeHangingPrintCommand(directory.path(), ignoringTerminate);
        // Leads the search for the print command to the test's directory. Being declared after the
        // directory, it is undone before the directory goes.
        SearchPathOverride searchPath(directory.path().string());
        QueuePrinter printer("office", briefly());
        printer.send("x\r\n");
        // The send before it is expected to succeed even though the command hangs; the wait for
        // the job, and so the failure, belongs to finishSheet().
        EXPECT_EQ(failureOf([&] { printer.finishSheet(); }), "printer 'lp:office' did not answer in 0.2 s")
            << ignoringTerminate;
        EXPECT_TRUE(reaped(directory.path() / "pid")) << ignoringTerminate;

        // Puts a working command in the same place for the same printer. The job file then holds
        // "y" alone, so nothing of the abandoned sheet is printed again.
        writePrintCommandStandIn(directory.path(), 0);
        printer.send("y\r\n");
        printer.finishSheet();
        EXPECT_EQ(fileBytes(directory / "jobs"), "y\r\n");
    }
}

TEST(QueuePrinterWaits, CtrlCWhileTheJobRunsEndsItAndBreaksOff) {
    TemporaryDirectory directory;
    writeHangingPrintCommand(directory.path(), false);
    SearchPathOverride searchPath(directory.path().string());
    // Ctrl+C once the job has started.
    const std::string pidFile = directory / "pid";
    QueuePrinter printer("", PrinterPatience{30, [&] {
                                                 const std::string pid = fileBytes(pidFile);
                                                 // Says no while the pid file is absent or still
                                                 // empty. Breaking off any earlier could leave no pid
                                                 // for the check at the end to read.
                                                 return !pid.empty() && pid != "<missing>";
                                             }});
    printer.send("x\r\n");
    EXPECT_THROW(printer.finishSheet(), BreakRequested);
    EXPECT_TRUE(reaped(directory.path() / "pid"));
}

} // namespace
} // namespace orvex
