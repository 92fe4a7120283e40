/*
 * Checks the local time stamp and the log file that puts it before each failure. A guard object
 * swaps the TZ variable for the length of a scope, so stamps can be compared with fixed text. The
 * log tests append to a real file under a clock that the test steps, and then point the log at
 * paths that cannot take a line.
 */
#include "platform/FailureLogs.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace orvex {
namespace {

using testing::fileBytes;
using testing::TemporaryDirectory;
using testing::writeBytes;

// 2023-11-14 22:13:20 UTC.
constexpr std::time_t someTime = 1'700'000'000;

// Sets the time zone for the life of this object.
class TimeZone {
  public:
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            // The text is copied because the setenv below may overwrite what getenv's pointer
            // refers to.
            old_ = old;
        }
        setenv("TZ", zone, 1);
    }
    ~TimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // The C library keeps the zone it last worked out, so it has to read the restored TZ
        // again.
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

  private:
    std::optional<std::string> old_;
};

TEST(FailureLogTime, IsIso8601LocalTimeWithTheOffset) {
    struct Case {
        const char* zone;
        const char* stamp;
    };
    // POSIX zone strings count hours west of Greenwich, so their sign is the reverse of the
    // stamp's: EET-2 is two hours ahead and turns 22:13 into 00:13 of the next day.
    const Case cases[] = {
        {"UTC0", "2023-11-14T22:13:20+00:00"},
        {"EET-2", "2023-11-15T00:13:20+02:00"},
        {"<-0330>3:30", "2023-11-14T18:43:20-03:30"},
    };
    for (const auto& c : cases) {
        TimeZone zone(c.zone);
        EXPECT_EQ(isoLocalTime(someTime), c.stamp) << c.zone;
    }
}

TEST(FileFailureLog, AppendsOneStampedLinePerReason) {
    TimeZone zone("UTC0");
    TemporaryDirectory directory;
    const std::string path = directory.file("orvex.log");
    writeBytes(path, "earlier line\n");
    std::time_t now = someTime;
    // Each reading steps the clock by a second, so the stamps :20 and :21 also show that one
    // record reads the clock once.
    FileFailureLog log(path, [&now] { return now++; });
    log.record("cannot open 'hero': no such file");
    log.record("name with\na line break");
    EXPECT_EQ(fileBytes(path), "earlier line\n"
                               "2023-11-14T22:13:20+00:00 cannot open 'hero': no such file\n"
                               "2023-11-14T22:13:21+00:00 name with?a line break\n");
}

TEST(FileFailureLog, ALogThatCannotBeWrittenIsPassedOverAtOnce) {
    TemporaryDirectory directory;
    const std::string fifo = directory.file("reader-less.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a pipe without a reader for writing blocks by default, so a log that opened it
    // plainly would hang the test here.
    for (const std::string& path :
         {directory.file("missing/orvex.log"), directory.path().string(), fifo, std::string("/dev/full")}) {
        FileFailureLog log(path);
        log.record("disk full while saving 'hero'");
    }
    EXPECT_FALSE(std::filesystem::exists(directory.path() / "missing"));
}

} // namespace
} // namespace orvex
