#pragma once

namespace orvex {

// Standard error turned to /dev/null for as long as the object lives: the
// sound and window libraries report on it as they look for a device, which
// would write over a terminal's screen or come before the program's own words.
// Standard error is the process's, so the objects of every thread share one
// quiet spell: the first turns it away, the last brings it back.
class QuietStandardError {
  public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;
};

} // namespace orvex
