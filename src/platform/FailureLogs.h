#pragma once

#include "text/FailureLog.h"

#include <ctime>
#include <functional>
#include <string>

namespace orvex {

// Appends each reason as one line behind its local time stamp to a file
// (--log FILE). The file is opened for each line, without waiting for a
// FIFO's reader or a device.
class FileFailureLog : public FailureLog {
  public:
    using Clock = std::function<std::time_t()>;
    explicit FileFailureLog(
        std::string path, Clock clock = [] { return std::time(nullptr); });

    void record(std::string_view reason) noexcept override;

  private:
    std::string path_;
    Clock clock_;
};

// The system journal (syslog, ident "orvexvga"), for runs without a terminal
// where standard error goes nowhere. The journal stamps each entry itself.
class SystemJournal : public FailureLog {
  public:
    SystemJournal();
    ~SystemJournal() override;
    SystemJournal(const SystemJournal&) = delete;
    SystemJournal& operator=(const SystemJournal&) = delete;

    void record(std::string_view reason) noexcept override;
};

// ISO 8601 in local time with the offset from UTC: "2026-12-24T18:30:05+01:00".
std::string isoLocalTime(std::time_t time);

} // namespace orvex
