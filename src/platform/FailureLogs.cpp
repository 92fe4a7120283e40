#include "platform/FailureLogs.h"

#include <cerrno>
#include <fcntl.h>
#include <syslog.h>
#include <unistd.h>

namespace orvex {

namespace {

constexpr const char* journalIdent = "orvexvga";

// One line whatever the reason holds: control characters would break it.
std::string oneLine(std::string_view reason) {
    std::string line(reason);
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    return line;
}

} // namespace

std::string isoLocalTime(std::time_t time) {
    tzset(); // the zone as the environment names it now
    std::tm local{};
    localtime_r(&time, &local);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    std::string stamp(text, length);
    // strftime gives the offset as +hhmm; ISO 8601's extended form is +hh:mm.
    if (stamp.size() >= 5) {
        stamp.insert(stamp.size() - 2, ":");
    }
    return stamp;
}

FileFailureLog::FileFailureLog(std::string path, Clock clock)
    : path_(std::move(path)), clock_(std::move(clock)) {}

void FileFailureLog::record(std::string_view reason) noexcept {
    try {
        const std::string line = isoLocalTime(clock_()) + " " + oneLine(reason) + "\n";
        const int descriptor =
            ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            return;
        }
        std::string_view left = line;
        while (!left.empty()) {
            const ssize_t written = ::write(descriptor, left.data(), left.size());
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                break;
            }
            left.remove_prefix(static_cast<std::size_t>(written));
        }
        ::close(descriptor);
    } catch (...) {
        // Out of memory for one line of log: the line is lost, the program goes on.
    }
}

SystemJournal::SystemJournal() {
    openlog(journalIdent, LOG_PID, LOG_USER);
}

SystemJournal::~SystemJournal() {
    closelog();
}

void SystemJournal::record(std::string_view reason) noexcept {
    try {
        syslog(LOG_ERR, "%s", oneLine(reason).c_str());
    } catch (...) {
    }
}

} // namespace orvex
