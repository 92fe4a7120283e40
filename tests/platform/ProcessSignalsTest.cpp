/*
 * Checks that after ignoreSignalsOfFailingWrites a failing write returns an error code, where the
 * default signal would end the process. Each helper provokes one such write and reports through
 * its exit code: 0 for the expected error, 1 for another outcome, 3 when the pipe or temporary
 * file could not be made.
 */
#include "platform/ProcessSignals.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace orvex {
namespace {

[[noreturn]] void writeToAPipeWithoutReader() {
    ignoreSignalsOfFailingWrites();
    int ends[2];
    if (pipe(ends) != 0) {
        _exit(3);
    }
    // Without a read end the write raises SIGPIPE; when that is ignored, it fails with EPIPE.
    close(ends[0]);
    const bool failed = write(ends[1], "x", 1) < 0 && errno == EPIPE;
    _exit(failed ? 0 : 1);
}

[[noreturn]] void writeBeyondTheFileSizeLimit() {
    ignoreSignalsOfFailingWrites();
    // A soft limit of 0 makes even one byte too many, which raises SIGXFSZ unless it is ignored.
    const rlimit limit{0, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::FILE* file = std::tmpfile();
    if (file == nullptr) {
        _exit(3);
    }
    const bool failed = write(fileno(file), "x", 1) < 0 && errno == EFBIG;
    _exit(failed ? 0 : 1);
}

// Each in a process of its own, so that the test program keeps its own handling.
TEST(ProcessSignalsDeathTest, AWriteToAPipeWithoutReaderFailsInsteadOfEndingTheProcess) {
    EXPECT_EXIT(writeToAPipeWithoutReader(), ::testing::ExitedWithCode(0), "");
}

TEST(ProcessSignalsDeathTest, AWriteBeyondTheFileSizeLimitFailsInsteadOfEndingTheProcess) {
    EXPECT_EXIT(writeBeyondTheFileSizeLimit(), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace orvex
