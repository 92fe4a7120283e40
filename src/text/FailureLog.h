#pragma once

#include <string_view>

namespace orvex {

// Where the reasons of the run-time failures that the fatal-error screen
// answers are kept for later: a log file, the system journal, a list in tests.
class FailureLog {
  public:
    virtual ~FailureLog() = default;
    // One failure's reason, UTF-8, in one line. A log that cannot be written
    // loses it quietly: logging never stops the program.
    virtual void record(std::string_view reason) noexcept = 0;
};

} // namespace orvex
